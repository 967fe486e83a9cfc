/* mirror-c: the example transform mirror, written in C on the library's C interface
 * (capi/jwwgaibu.h). It reads the drawing that the host handed over in JWC_TEMP.TXT (in the
 * program's own folder), mirrors every entity about the line through two points, writes the
 * drawing back as it came (each entity where it stood), answers "hr" and saves the exchange file
 * for the host. Its answer is the C++ mirror's, byte for byte.
 *
 * Usage: mirror-c X1 Y1 X2 Y2   (numbers with a point as decimal separator)
 * mirror-c.bat, beside this file, asks the host's user for the two points and runs it. With the
 * host stand-in of the m726 project:
 *   m726host --tool-dir DIR --drawing drawing.txt --hand-over mirror-c.bat 0,0 0,1
 *
 * A point that is not a number, a point missing, or two equal points (no line) are refused: the
 * program writes nothing, so the host reads "hq" alone and keeps its drawing as it was. So does
 * a mirror image that could not be drawn, and an Escape that stops the writing back. */
#include <stdio.h>
#include <string.h>

#include "capi/jwwgaibu.h"

/* The two points of the command line; 0 when one is missing or mistyped, or when they are
 * equal. */
static int read_line(jwg_data* jg, int argc, char** argv, double p[4]) {
  int i;
  if (argc < 5) return 0;
  for (i = 0; i < 4; ++i) {
    if (jwg_TryStrToFloat(jg, argv[i + 1], &p[i]) != JWG_OK) return 0;
  }
  return !(p[0] == p[2] && p[1] == p[3]);
}

/* The comment line that says what was done: "mirror X1 Y1 X2 Y2", the numbers as the exchange
 * file writes them. */
static int send_comment(jwg_data* jg, const double p[4]) {
  char comment[8 + 4 * 32] = "mirror";
  char number[32];
  int i;
  for (i = 0; i < 4; ++i) {
    if (jwg_FloatToText(jg, p[i], number, sizeof number) != JWG_OK) return 0;
    strcat(comment, " ");
    strcat(comment, number);
  }
  return jwg_S_Comment(jg, comment) == JWG_OK;
}

int main(int argc, char** argv) {
  jwg_data* jg = NULL;
  char path[4096];
  double p[4] = {0, 0, 0, 0};
  int status = 1;
  if (jwg_open(&jg) != JWG_OK) {
    fputs("mirror-c: out of memory\n", stderr);
    return 1;
  }
  if (jwg_exchange_file_path(jg, path, sizeof path) != JWG_OK) {
    fprintf(stderr, "mirror-c: %s\n", jwg_errmsg(jg));
    jwg_close(jg);
    return 1;
  }
  /* Anything refused leaves the answer empty: the file says "hq" and the host keeps its
   * drawing. A missing exchange file reads as an empty drawing. */
  if (read_line(jg, argc, argv, p)) {
    jwg_OpenTempFile(jg, path);
    if (jwg_Mirror(jg, p[0], p[1], p[2], p[3]) == JWG_OK && jwg_write_back(jg) == JWG_OK) {
      if (!send_comment(jg, p) || jwg_SendMem(jg, "hr") != JWG_OK) jwg_StopJwwGaibu(jg);
    }
  }
  if (jwg_SaveTempFile(jg, path) == JWG_OK) {
    status = 0;
  } else {
    fprintf(stderr, "mirror-c: %s\n", jwg_errmsg(jg));
  }
  jwg_close(jg);
  return status;
}
