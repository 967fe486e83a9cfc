/* jwwgaibu.h: the C interface of JwwGaibu, the library that reads and writes the host CAD
 * program's exchange file JWC_TEMP.TXT for an external transform. One header, C99 or C++, for
 * every language that can call a C function (C, Pascal/Delphi, Python through ctypes, C#, VB).
 *
 *   jwg_data* jg = NULL;
 *   char path[4096];
 *   if (jwg_open(&jg) != JWG_OK) return 1;
 *   jwg_exchange_file_path(jg, path, sizeof path);
 *   jwg_OpenTempFile(jg, path);
 *   jwg_Mirror(jg, 0, 0, 0, 1);
 *   if (jwg_write_back(jg) == JWG_OK) jwg_SendMem(jg, "hr");
 *   jwg_SaveTempFile(jg, path);
 *   jwg_close(jg);
 *
 * The library files
 *   Windows: jwwgaibu.dll, with the MinGW import library libjwwgaibu-c.dll.a (link -ljwwgaibu-c)
 *            and jwwgaibu.def, from which Visual Studio makes its own import library
 *            (lib /def:jwwgaibu.def /machine:x64 /out:jwwgaibu.lib). The DLL needs no DLL but
 *            Windows' own.
 *   POSIX:   libjwwgaibu.so.1 (its soname). No unversioned libjwwgaibu.so is installed, and the
 *            Windows import library does not carry the name libjwwgaibu.dll.a, so that
 *            -ljwwgaibu keeps finding the C++ archive libjwwgaibu.a. C programs link through
 *            the CMake target JwwGaibu::jwwgaibu-c or pkg-config's jwwgaibu-c.
 *
 * Rules of the boundary
 *   - A drawing is an opaque handle, jwg_data*, made by jwg_open and released by jwg_close. A
 *     handle is used by one thread at a time; different handles are independent.
 *   - Every call that can fail returns a status (JWG_OK or one of the JWG_ codes below); no
 *     C++ exception ever leaves the library. The handle keeps the status and a message of its
 *     last call (jwg_errcode, jwg_errmsg): a call that succeeds sets JWG_OK and an empty message.
 *     A call that fails changes nothing of the drawing unless its comment says otherwise.
 *   - Every text in and out is UTF-8, NUL-terminated. A text that is not valid UTF-8 is refused
 *     with JWG_UTF8. A NULL text pointer inside a record stands for the empty text; a NULL text
 *     argument of a call is refused with JWG_MISUSE.
 *   - Kinds of entities are the host's codes 1..15 (JWG_KIND_LINE .. JWG_KIND_SOLID_G); a list's
 *     records are indexed from 0 to its count - 1 (jwg_count). A kind or index outside that is
 *     refused with JWG_RANGE.
 *   - Calls are cdecl (the only convention on x64 Windows; say cdecl in Pascal's declarations).
 *   - Integers are 32-bit (int32_t), truth values are int32_t 0 or 1, numbers are doubles.
 *
 * Ownership of pointers
 *   - The caller owns every pointer it passes in; the library reads (or fills) it during the
 *     call only and keeps none of it. Texts are copied in.
 *   - Texts handed out (const char* in records read out, jwg_errmsg, jwg_output_lines,
 *     jwg_version) belong to the library and must not be freed. Those of a handle stay valid
 *     until the next call with that handle (jwg_errcode and jwg_errmsg excepted) or until
 *     jwg_close; copy them to keep them. jwg_version's text lives as long as the library.
 *
 * ABI rule (how this interface grows without breaking a caller)
 *   - Names are never removed and a call never changes its meaning or its parameters; a call
 *     that has to change gets a new name (with a suffix _v2) and the old one stays.
 *   - Structs handed over in arrays or read out whole take a size argument, which the caller
 *     sets to sizeof the struct as it was compiled. A struct grows only at its end; the library
 *     reads and fills only the first `size` bytes of each record, so a program built against an
 *     older header keeps working with a newer library. A size that is no version's size of that
 *     struct is refused with JWG_SIZE. Structs passed without a size (jwg_box, jwg_point,
 *     jwg_transform, jwg_text_box) never change.
 *   - Status codes and kind codes are never renumbered; new ones may be added, so treat an
 *     unknown status as a failure.
 *   - JWG_ABI_VERSION is raised (and the soname with it) only if this rule is ever broken.
 */
#ifndef JWWGAIBU_C_H
#define JWWGAIBU_C_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The ABI generation of this header (the number in the soname libjwwgaibu.so.1). */
#define JWG_ABI_VERSION 1

/* Exported names go through JWG_API; nothing else is exported. JWG_BUILDING is set only while
 * the library itself is compiled; JWG_STATIC by a program that links the C layer statically. */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(JWG_BUILDING)
#define JWG_API __declspec(dllexport)
#elif defined(JWG_STATIC)
#define JWG_API
#else
#define JWG_API __declspec(dllimport)
#endif
#define JWG_CALL __cdecl
#elif defined(__GNUC__) && __GNUC__ >= 4
#define JWG_API __attribute__((visibility("default")))
#define JWG_CALL
#else
#define JWG_API
#define JWG_CALL
#endif

/* ---------------------------------------------------------------------------------------------
 * Status codes */
#define JWG_OK 0
#define JWG_ERROR 1          /* an internal error; the message says what */
#define JWG_MISUSE 2         /* a NULL handle, a NULL pointer where one is needed */
#define JWG_RANGE 3          /* a kind, an index or a count outside its range */
#define JWG_SIZE 4           /* a struct size that no version of that struct has */
#define JWG_UTF8 5           /* a text that is not valid UTF-8 */
#define JWG_IO 6             /* a file that cannot be read (or decoded) or written */
#define JWG_DECODE 7         /* bytes in memory that do not decode as an exchange file */
#define JWG_NOMEM 8          /* out of memory */
#define JWG_NOT_DRAWABLE 9   /* the result would not be drawable: nothing was changed */
#define JWG_STOPPED 10       /* Escape stopped the writing back: the answer is empty */
#define JWG_TOO_SMALL 11     /* a caller's buffer is too small; nothing was written to it */
#define JWG_NOT_A_NUMBER 12  /* a text that is not a number */

/* ---------------------------------------------------------------------------------------------
 * Kind codes of entities: the yn of the order list. */
#define JWG_KIND_LINE 1       /* jwg_line */
#define JWG_KIND_CIRCLE 2     /* jwg_circle */
#define JWG_KIND_ARC 3        /* jwg_arc */
#define JWG_KIND_TEXT 4       /* jwg_text */
#define JWG_KIND_POINT 5      /* jwg_point_ent */
#define JWG_KIND_MARK 6       /* jwg_mark */
#define JWG_KIND_DIMENSION 7  /* jwg_dim */
#define JWG_KIND_BLOCK 8      /* jwg_block: stored and appended, never written by S_EntAll */
#define JWG_KIND_SOLID_2 9    /* jwg_solid2 */
#define JWG_KIND_SOLID_3 10   /* jwg_solid3 */
#define JWG_KIND_SOLID_4 11   /* jwg_solid4 */
#define JWG_KIND_SOLID_C 12   /* jwg_solid_c (key sc) */
#define JWG_KIND_SOLID_E 13   /* jwg_solid_c (key se) */
#define JWG_KIND_SOLID_O 14   /* jwg_solid_d (key so) */
#define JWG_KIND_SOLID_G 15   /* jwg_solid_d (key sg) */

/* The override of S_EntAll, S_EntAllp and S_EntAllInPlace that keeps each entity's own value. */
#define JWG_KEEP (-1)

/* ---------------------------------------------------------------------------------------------
 * Records: the library's records with their fields, in the same order. A record read out of a
 * text kind points at texts of the handle (see Ownership); a record written in may point at the
 * caller's texts, which are copied. */

typedef struct jwg_handle_s jwg_data; /* the drawing state; opaque */

/* Attributes common to all entities. */
typedef struct jwg_attr {
  int32_t IPNo; /* indicated-point number from an hhp line, else 0 */
  int32_t LGrp; /* layer group 0..15 */
  int32_t Lay;  /* layer 0..15 */
  int32_t Col;  /* colour code */
  int32_t Ltp;  /* line-type code */
  int32_t Wid;  /* line width */
  int32_t Attr; /* bits 1, 2, 4, 8, 16 of the marks z1..z5 */
} jwg_attr;

typedef struct jwg_line {
  jwg_attr att;
  int32_t CrvNo; /* the curve the line belongs to, 0 for none */
  double x1, y1, x2, y2;
} jwg_line;

typedef struct jwg_circle {
  jwg_attr att;
  double cx, cy, cr;
} jwg_circle;

typedef struct jwg_arc {
  jwg_attr att;
  double cx, cy, cr;
  double sa, ea; /* start and end angle, degrees */
  double he;     /* flatness, 1 for a circular arc */
  double ka;     /* tilt, degrees */
} jwg_arc;

typedef struct jwg_text {
  jwg_attr att;
  int32_t no; /* text key code 0..9 (ch, cv, cs, cr, co, cp, ct, ck, cz, c2) */
  int32_t cc; /* base-point code 0..8 */
  int32_t cn; /* character kind */
  double mw, mh, md; /* character width, height, spacing */
  double x1, y1;     /* start point */
  double x2, y2;     /* direction, as a vector */
  const char* fo;    /* font name, UTF-8 */
  const char* st;    /* the text, UTF-8 */
} jwg_text;

typedef struct jwg_point_ent {
  jwg_attr att;
  double px, py;
} jwg_point_ent;

typedef struct jwg_mark {
  jwg_attr att;
  double px, py, bai, ang;
  int32_t cod;
} jwg_mark;

typedef struct jwg_dim {
  jwg_attr att;
  jwg_line lin; /* the dimension line */
  jwg_text txt; /* the dimension text */
} jwg_dim;

typedef struct jwg_block {
  jwg_attr att;
  double px, py;
  const char* nam; /* block name, UTF-8 */
} jwg_block;

typedef struct jwg_solid2 {
  jwg_attr att;
  int32_t Color; /* RGB value */
  double x1, y1, x2, y2;
} jwg_solid2;

typedef struct jwg_solid3 {
  jwg_attr att;
  int32_t Color;
  double x1, y1, x2, y2, x3, y3;
} jwg_solid3;

typedef struct jwg_solid4 {
  jwg_attr att;
  int32_t Color;
  double x1, y1, x2, y2, x3, y3, x4, y4;
} jwg_solid4;

/* Solids of the keys sc and se. */
typedef struct jwg_solid_c {
  jwg_attr att;
  int32_t Color;
  double cx, cy, cr, he, ka, sa, da;
  int32_t fl;
} jwg_solid_c;

/* Solids of the keys so and sg. */
typedef struct jwg_solid_d {
  jwg_attr att;
  int32_t Color;
  double cx, cy, cr, he, ka, sa, da, ri;
} jwg_solid_d;

/* One entry of the entity order list. */
typedef struct jwg_ent_no {
  int32_t yn; /* kind code */
  int32_t no; /* index in the list of that kind */
} jwg_ent_no;

/* One indicated point (IPoints[1..99]). */
typedef struct jwg_ind_point {
  int32_t flg; /* the point was given */
  double x, y;
  int32_t sta; /* marker: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch" */
} jwg_ind_point;

/* One segment of the polyline buffer (t_PLine). */
typedef struct jwg_pline {
  double x1, y1, x2, y2;
} jwg_pline;

/* One character kind (Mojisyu[1..10]). */
typedef struct jwg_mojisyu {
  double w, h, d; /* width, height, spacing */
  int32_t col;    /* colour code */
} jwg_mojisyu;

/* One layer group (LGrpStat, LGrpName) or layer (LayStat, LayName). */
typedef struct jwg_layer {
  int32_t stat;
  const char* name; /* UTF-8 */
} jwg_layer;

/* The drawing's header values and the host's current attributes. */
typedef struct jwg_state {
  int32_t MojiCode;  /* the file began with the UTF-8 mark; it is answered so */
  double Jikukaku;   /* axis angle, degrees */
  const char* ZumenFile;
  double LGrpScale[16];
  double ZumenXsize, ZumenYsize;
  int32_t Zusun;     /* the file held a bz line */
  double AreaX1, AreaY1, AreaX2, AreaY2;
  int32_t CurLGrp, CurLay, CurCol, CurLtp, CurWid, CurMjs;
  double CurMjsW, CurMjsH, CurMjsD;
  int32_t CurMjsC;
  const char* CurFont;
  int32_t IPointN;
  int32_t WidF;      /* the file held an lw line; widths are written only then */
  int32_t aCol, aSCol;
} jwg_state;

/* Geometry values; these structs never change. */
typedef struct jwg_point {
  double x, y;
} jwg_point;

/* An extent: x1 <= x2 and y1 <= y2 unless empty is 1 (then the four numbers mean nothing). */
typedef struct jwg_box {
  double x1, y1, x2, y2;
  int32_t empty;
} jwg_box;

/* The box of a text: corners lower left, lower right, upper right, upper left as read along the
 * text; angle its direction in degrees; valid 0 when the text is not drawable. */
typedef struct jwg_text_box {
  int32_t valid;
  double width, height, angle;
  jwg_point corner[4];
} jwg_text_box;

/* A move (a = dx, b = dy), a turn (a, b the centre, c degrees counter-clockwise), a uniform
 * scaling (a, b the centre, c the factor) or a mirror about the line through (a, b) and (c, d). */
#define JWG_MOVE 1
#define JWG_ROTATE 2
#define JWG_SCALE 3
#define JWG_MIRROR 4
typedef struct jwg_transform {
  int32_t kind; /* JWG_MOVE .. JWG_MIRROR */
  double a, b, c, d;
} jwg_transform;

/* ---------------------------------------------------------------------------------------------
 * Version, handle, errors */

/* The library's version as text ("1.1.0"); owned by the library. */
JWG_API const char* JWG_CALL jwg_version(void);
/* The same as major * 10000 + minor * 100 + patch (1.1.0 is 10100). */
JWG_API int32_t JWG_CALL jwg_version_number(void);
/* JWG_ABI_VERSION of the loaded library. */
JWG_API int32_t JWG_CALL jwg_abi_version(void);

/* Makes an empty drawing state (TJGdata with its start values) in *out; *out is NULL on
 * failure. Free it with jwg_close. */
JWG_API int JWG_CALL jwg_open(jwg_data** out);
/* Frees the drawing state and every text it handed out. NULL is allowed and does nothing. */
JWG_API void JWG_CALL jwg_close(jwg_data* jg);

/* The status of the last call with this handle (JWG_MISUSE for NULL). */
JWG_API int JWG_CALL jwg_errcode(const jwg_data* jg);
/* Why the last call failed, UTF-8, English; "" after a call that succeeded. Never NULL (a
 * NULL handle gives a static text). Valid until the next call with the handle. */
JWG_API const char* JWG_CALL jwg_errmsg(const jwg_data* jg);
/* A short English name of a status code ("JWG_RANGE: ..."); static, never NULL. */
JWG_API const char* JWG_CALL jwg_errstr(int status);

/* ---------------------------------------------------------------------------------------------
 * Reading and writing the exchange file */

/* Gives every field its start value and empties every list (DataInit). */
JWG_API int JWG_CALL jwg_DataInit(jwg_data* jg);
/* Loads the exchange file at the UTF-8 path into the state, without resetting it first.
 * JWG_IO when the file is missing or cannot be read or decoded; the state is then unchanged. */
JWG_API int JWG_CALL jwg_OpenTempFile(jwg_data* jg, const char* path);
/* The same from `size` bytes in memory, as if they were the file's content. JWG_DECODE when
 * they do not decode (the state is then unchanged). `bytes` may be NULL when size is 0. */
JWG_API int JWG_CALL jwg_OpenTempText(jwg_data* jg, const void* bytes, size_t size);
/* Writes the output line list ("hq" when empty) over the file at the UTF-8 path, as UTF-8 with
 * its mark when MojiCode, else in the ANSI code page. JWG_IO when the whole file could not be
 * written; no file of that name is left then. */
JWG_API int JWG_CALL jwg_SaveTempFile(jwg_data* jg, const char* path);
/* The path of JWC_TEMP.TXT in the running program's folder (the host's place for it), UTF-8,
 * NUL-terminated, into buf of buf_size bytes. JWG_TOO_SMALL when it does not fit (buf is then
 * left as it was). */
JWG_API int JWG_CALL jwg_exchange_file_path(jwg_data* jg, char* buf, size_t buf_size);

/* Writes the whole drawing back as it stands: S_Init, each block insertion after its own
 * attributes, then every other entity where the order list has it (S_EntAllInPlace with every
 * override JWG_KEEP). JWG_STOPPED when Escape stopped it: the output line list is then empty,
 * and the caller should add nothing, so that the host reads "hq" and keeps its drawing. */
JWG_API int JWG_CALL jwg_write_back(jwg_data* jg);

/* ---------------------------------------------------------------------------------------------
 * The records, in bulk. record_size is sizeof the record type of the kind (see the kind codes);
 * the records of kind `kind` from index `first`, `n` of them, must lie within its count. */

/* The number of records of a kind in use (EntLineN, ..., EntSldGN). */
JWG_API int JWG_CALL jwg_count(jwg_data* jg, int kind, int32_t* count);
/* Copies records first .. first+n-1 of a kind into `records`. Their texts belong to the handle. */
JWG_API int JWG_CALL jwg_get_records(jwg_data* jg, int kind, int32_t first, int32_t n,
                                     void* records, size_t record_size);
/* Replaces records first .. first+n-1 of a kind by copies of `records` (every field, texts
 * copied). Nothing is changed when any text is not UTF-8. */
JWG_API int JWG_CALL jwg_set_records(jwg_data* jg, int kind, int32_t first, int32_t n,
                                     const void* records, size_t record_size);
/* Appends copies of `n` records as new entities at the end of the order list, each as it is
 * (no shape test; the working attributes are neither read nor changed; a line's CrvNo becomes
 * that of the curve opened by A_BeginCurve, else 0). Block insertions too. `first_index`, when
 * not NULL, receives the index of the first copy in its kind's list. Nothing is appended when
 * any text is not UTF-8. */
JWG_API int JWG_CALL jwg_append_records(jwg_data* jg, int kind, int32_t n, const void* records,
                                        size_t record_size, int32_t* first_index);

/* The entity order list (EntN entries). */
JWG_API int JWG_CALL jwg_order_count(jwg_data* jg, int32_t* count);
JWG_API int JWG_CALL jwg_get_order(jwg_data* jg, int32_t first, int32_t n, jwg_ent_no* entries,
                                   size_t entry_size);
JWG_API int JWG_CALL jwg_set_order(jwg_data* jg, int32_t first, int32_t n,
                                   const jwg_ent_no* entries, size_t entry_size);

/* Header values and current attributes, whole. set copies every field in (texts too). */
JWG_API int JWG_CALL jwg_get_state(jwg_data* jg, jwg_state* state, size_t state_size);
JWG_API int JWG_CALL jwg_set_state(jwg_data* jg, const jwg_state* state, size_t state_size);

/* Character kinds 1..10: `first` from 1, first+n-1 at most 10. */
JWG_API int JWG_CALL jwg_get_mojisyu(jwg_data* jg, int32_t first, int32_t n,
                                     jwg_mojisyu* kinds, size_t kind_size);
JWG_API int JWG_CALL jwg_set_mojisyu(jwg_data* jg, int32_t first, int32_t n,
                                     const jwg_mojisyu* kinds, size_t kind_size);

/* The colour table of the hrgb line: entries 0..355. */
JWG_API int JWG_CALL jwg_get_rgb(jwg_data* jg, int32_t first, int32_t n, int32_t* values);
JWG_API int JWG_CALL jwg_set_rgb(jwg_data* jg, int32_t first, int32_t n, const int32_t* values);

/* Layer groups 0..15 and layers 0..255 (index group * 16 + layer): state and name. */
JWG_API int JWG_CALL jwg_get_layer_groups(jwg_data* jg, int32_t first, int32_t n,
                                          jwg_layer* groups, size_t layer_size);
JWG_API int JWG_CALL jwg_set_layer_groups(jwg_data* jg, int32_t first, int32_t n,
                                          const jwg_layer* groups, size_t layer_size);
JWG_API int JWG_CALL jwg_get_layers(jwg_data* jg, int32_t first, int32_t n, jwg_layer* layers,
                                    size_t layer_size);
JWG_API int JWG_CALL jwg_set_layers(jwg_data* jg, int32_t first, int32_t n,
                                    const jwg_layer* layers, size_t layer_size);

/* Indicated points 0..99 (1..99 are used). */
JWG_API int JWG_CALL jwg_get_ind_points(jwg_data* jg, int32_t first, int32_t n,
                                        jwg_ind_point* points, size_t point_size);
JWG_API int JWG_CALL jwg_set_ind_points(jwg_data* jg, int32_t first, int32_t n,
                                        const jwg_ind_point* points, size_t point_size);

/* The output line list (t_MemN lines): its count and lines as UTF-8 texts of the handle. */
JWG_API int JWG_CALL jwg_output_count(jwg_data* jg, int32_t* count);
JWG_API int JWG_CALL jwg_output_lines(jwg_data* jg, int32_t first, int32_t n,
                                      const char** lines);

/* The polyline buffer that jwg_S_PLineSet fills and jwg_S_PLine writes (t_PLineN segments, in
 * the order they were added); read only: jwg_S_PLineSet and jwg_S_PLineReset change it. */
JWG_API int JWG_CALL jwg_pline_count(jwg_data* jg, int32_t* count);
JWG_API int JWG_CALL jwg_get_plines(jwg_data* jg, int32_t first, int32_t n, jwg_pline* segments,
                                    size_t segment_size);

/* ---------------------------------------------------------------------------------------------
 * The output side: TJGdata's operations of the same names, with the same parameters. Each
 * returns JWG_OK, or JWG_MISUSE / JWG_UTF8 for a bad handle or text (nothing is then written). */

JWG_API int JWG_CALL jwg_S_Init(jwg_data* jg);
JWG_API int JWG_CALL jwg_SendMem(jwg_data* jg, const char* line);
JWG_API int JWG_CALL jwg_S_Comment(jwg_data* jg, const char* text);
JWG_API int JWG_CALL jwg_S_Area(jwg_data* jg);
JWG_API int JWG_CALL jwg_S_LGrp(jwg_data* jg, int32_t lgrp);
JWG_API int JWG_CALL jwg_S_Lay(jwg_data* jg, int32_t lay);
JWG_API int JWG_CALL jwg_S_Col(jwg_data* jg, int32_t col, int32_t mode);
JWG_API int JWG_CALL jwg_S_Ltp(jwg_data* jg, int32_t ltp, int32_t mode);
JWG_API int JWG_CALL jwg_S_Wid(jwg_data* jg, int32_t wid);
JWG_API int JWG_CALL jwg_S_Mjs(jwg_data* jg, int32_t mjs, double mw, double mh, double md,
                               int32_t col, int32_t mode);
JWG_API int JWG_CALL jwg_S_Mbs(jwg_data* jg, int32_t mbs);
JWG_API int JWG_CALL jwg_S_Font(jwg_data* jg, const char* font);
JWG_API int JWG_CALL jwg_S_PCol(jwg_data* jg, int32_t col, int32_t mode);
JWG_API int JWG_CALL jwg_S_SCol(jwg_data* jg, int32_t col);
JWG_API int JWG_CALL jwg_S_SColRGB(jwg_data* jg, int32_t r, int32_t g, int32_t b);
/* S_Attr in its two forms: bits 1, 2, 4, 8, 16 of att, or five values (non-zero sets). */
JWG_API int JWG_CALL jwg_S_Attr(jwg_data* jg, int32_t att);
JWG_API int JWG_CALL jwg_S_Attr5(jwg_data* jg, int32_t at1, int32_t at2, int32_t at3,
                                 int32_t at4, int32_t at5);
JWG_API int JWG_CALL jwg_S_Line(jwg_data* jg, double x1, double y1, double x2, double y2);
JWG_API int JWG_CALL jwg_S_PLineStart(jwg_data* jg);
JWG_API int JWG_CALL jwg_S_PLineEnd(jwg_data* jg);
JWG_API int JWG_CALL jwg_S_PLine(jwg_data* jg);
JWG_API int JWG_CALL jwg_S_PLineReset(jwg_data* jg);
JWG_API int JWG_CALL jwg_S_PLineSet(jwg_data* jg, double px1, double py1, double px2,
                                    double py2);
JWG_API int JWG_CALL jwg_S_Ten(jwg_data* jg, double x, double y);
JWG_API int JWG_CALL jwg_S_Mark(jwg_data* jg, double x, double y, double bai, double ang,
                                int32_t cod);
JWG_API int JWG_CALL jwg_S_Circle(jwg_data* jg, double x, double y, double r);
JWG_API int JWG_CALL jwg_S_Arc(jwg_data* jg, double x, double y, double r, double sa, double ea,
                               double h, double ka);
JWG_API int JWG_CALL jwg_S_Text(jwg_data* jg, int32_t no, double x1, double y1, double x2,
                                double y2, const char* text);
JWG_API int JWG_CALL jwg_S_Dim(jwg_data* jg, double lx1, double ly1, double lx2, double ly2,
                               double tx1, double ty1, double tx2, double ty2, const char* text);
JWG_API int JWG_CALL jwg_S_Solid2(jwg_data* jg, double x1, double y1, double x2, double y2);
JWG_API int JWG_CALL jwg_S_Solid3(jwg_data* jg, double x1, double y1, double x2, double y2,
                                  double x3, double y3);
JWG_API int JWG_CALL jwg_S_Solid4(jwg_data* jg, double x1, double y1, double x2, double y2,
                                  double x3, double y3, double x4, double y4);
JWG_API int JWG_CALL jwg_S_SolidC(jwg_data* jg, double x, double y, double r, double h,
                                  double ka, double sa, double da, int32_t cod);
JWG_API int JWG_CALL jwg_S_SolidD(jwg_data* jg, double x, double y, double r, double h,
                                  double ka, double sa, double da, int32_t cod);
JWG_API int JWG_CALL jwg_S_SolidO(jwg_data* jg, double x, double y, double r, double h,
                                  double ka, double sa, double da, double ri);
JWG_API int JWG_CALL jwg_S_SolidG(jwg_data* jg, double x, double y, double r, double h,
                                  double ka, double sa, double da, double ri);
/* Re-emission of every stored entity with the overrides a1..a8 (JWG_KEEP keeps each entity's
 * own value). JWG_OK even when Escape stopped it: ask jwg_EscapeStopped. */
JWG_API int JWG_CALL jwg_S_EntAll(jwg_data* jg, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                                  int32_t a5, int32_t a6, int32_t a7, int32_t a8);
JWG_API int JWG_CALL jwg_S_EntAllp(jwg_data* jg, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                                   int32_t a5, int32_t a6, int32_t a7, int32_t a8);
JWG_API int JWG_CALL jwg_S_EntAllInPlace(jwg_data* jg, int32_t a1, int32_t a2, int32_t a3,
                                         int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                                         int32_t a8);
/* *stopped := 1 when the last re-emission stopped on Escape, else 0. */
JWG_API int JWG_CALL jwg_EscapeStopped(jwg_data* jg, int32_t* stopped);
/* Empties the output line list. */
JWG_API int JWG_CALL jwg_StopJwwGaibu(jwg_data* jg);

/* ---------------------------------------------------------------------------------------------
 * Appending in memory: TJGdata's A_ operations. */

JWG_API int JWG_CALL jwg_A_LGrp(jwg_data* jg, int32_t lgrp);
JWG_API int JWG_CALL jwg_A_Lay(jwg_data* jg, int32_t lay);
JWG_API int JWG_CALL jwg_A_Col(jwg_data* jg, int32_t col, int32_t mode);
JWG_API int JWG_CALL jwg_A_Ltp(jwg_data* jg, int32_t ltp, int32_t mode);
JWG_API int JWG_CALL jwg_A_Wid(jwg_data* jg, int32_t wid);
JWG_API int JWG_CALL jwg_A_Mjs(jwg_data* jg, int32_t mjs, double mw, double mh, double md,
                               int32_t col, int32_t mode);
JWG_API int JWG_CALL jwg_A_Mbs(jwg_data* jg, int32_t mbs);
JWG_API int JWG_CALL jwg_A_Font(jwg_data* jg, const char* font);
JWG_API int JWG_CALL jwg_A_PCol(jwg_data* jg, int32_t col, int32_t mode);
JWG_API int JWG_CALL jwg_A_SCol(jwg_data* jg, int32_t col);
JWG_API int JWG_CALL jwg_A_SColRGB(jwg_data* jg, int32_t r, int32_t g, int32_t b);
JWG_API int JWG_CALL jwg_A_Attr(jwg_data* jg, int32_t att);
JWG_API int JWG_CALL jwg_A_Line(jwg_data* jg, double x1, double y1, double x2, double y2);
JWG_API int JWG_CALL jwg_A_Ten(jwg_data* jg, double x, double y);
JWG_API int JWG_CALL jwg_A_Mark(jwg_data* jg, double x, double y, double bai, double ang,
                                int32_t cod);
JWG_API int JWG_CALL jwg_A_Circle(jwg_data* jg, double x, double y, double r);
JWG_API int JWG_CALL jwg_A_Arc(jwg_data* jg, double x, double y, double r, double sa, double ea,
                               double h, double ka);
JWG_API int JWG_CALL jwg_A_Text(jwg_data* jg, int32_t no, double x1, double y1, double x2,
                                double y2, const char* text);
JWG_API int JWG_CALL jwg_A_Dim(jwg_data* jg, double lx1, double ly1, double lx2, double ly2,
                               double tx1, double ty1, double tx2, double ty2, const char* text);
JWG_API int JWG_CALL jwg_A_Solid2(jwg_data* jg, double x1, double y1, double x2, double y2);
JWG_API int JWG_CALL jwg_A_Solid3(jwg_data* jg, double x1, double y1, double x2, double y2,
                                  double x3, double y3);
JWG_API int JWG_CALL jwg_A_Solid4(jwg_data* jg, double x1, double y1, double x2, double y2,
                                  double x3, double y3, double x4, double y4);
JWG_API int JWG_CALL jwg_A_SolidC(jwg_data* jg, double x, double y, double r, double h,
                                  double ka, double sa, double da, int32_t cod);
JWG_API int JWG_CALL jwg_A_SolidD(jwg_data* jg, double x, double y, double r, double h,
                                  double ka, double sa, double da, int32_t cod);
JWG_API int JWG_CALL jwg_A_SolidO(jwg_data* jg, double x, double y, double r, double h,
                                  double ka, double sa, double da, double ri);
JWG_API int JWG_CALL jwg_A_SolidG(jwg_data* jg, double x, double y, double r, double h,
                                  double ka, double sa, double da, double ri);
/* Curve groups of appended lines: the lines appended between them form one polyline. */
JWG_API int JWG_CALL jwg_A_BeginCurve(jwg_data* jg);
JWG_API int JWG_CALL jwg_A_EndCurve(jwg_data* jg);

/* ---------------------------------------------------------------------------------------------
 * Geometry (the conventions of the C++ reference: degrees counter-clockwise, y upward; arcs
 * elliptic with parameter angles; texts stay readable when mirrored). */

/* The whole drawing: every stored record of every list. JWG_NOT_DRAWABLE when a result would
 * not be drawable (beyond 1e300 or not finite): the drawing is then left as it was. A mirror
 * line of two equal points leaves every record as it is. */
JWG_API int JWG_CALL jwg_Move(jwg_data* jg, double dx, double dy);
JWG_API int JWG_CALL jwg_Rotate(jwg_data* jg, double cx, double cy, double degrees);
JWG_API int JWG_CALL jwg_Scale(jwg_data* jg, double cx, double cy, double factor);
JWG_API int JWG_CALL jwg_Mirror(jwg_data* jg, double x1, double y1, double x2, double y2);
/* The extent of every entity of the order list (block insertions by their position). */
JWG_API int JWG_CALL jwg_Extent(jwg_data* jg, jwg_box* box);

/* One record of the caller's, of kind `kind` (record_size as for jwg_get_records), changed in
 * place: its numbers change, its text pointers stay. */
JWG_API int JWG_CALL jwg_apply_to_record(jwg_data* jg, const jwg_transform* t, int kind,
                                         void* record, size_t record_size);
/* Stored records first .. first+n-1 of a kind, changed in place. */
JWG_API int JWG_CALL jwg_apply_to_records(jwg_data* jg, const jwg_transform* t, int kind,
                                          int32_t first, int32_t n);
/* The extent of one record of the caller's (empty for a missing shape). */
JWG_API int JWG_CALL jwg_extent_of_record(jwg_data* jg, int kind, const void* record,
                                          size_t record_size, jwg_box* box);
/* The box of a text record of the caller's (jwg_text, record_size sizeof(jwg_text)). */
JWG_API int JWG_CALL jwg_BoxOfText(jwg_data* jg, const jwg_text* text, size_t text_size,
                                   jwg_text_box* box);

/* ---------------------------------------------------------------------------------------------
 * Numbers as the exchange file writes and reads them. */

/* The library's text of a number (15 significant digits, point as separator, "1E-5"), into
 * buf of buf_size bytes, NUL-terminated; JWG_TOO_SMALL when it does not fit (32 bytes always
 * do). */
JWG_API int JWG_CALL jwg_FloatToText(jwg_data* jg, double value, char* buf, size_t buf_size);
/* Reads the whole text as a number (leading spaces, sign, digits, point, exponent; nothing may
 * follow); JWG_NOT_A_NUMBER (and *value untouched) when it is none or too large for a double. */
JWG_API int JWG_CALL jwg_TryStrToFloat(jwg_data* jg, const char* text, double* value);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* JWWGAIBU_C_H */
