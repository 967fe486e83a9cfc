/* The C interface's header as a C99 program sees it, compiled with -pedantic -Werror: its
 * declarations, structs and macros hold in C without a C++ compiler. */
#include "capi/jwwgaibu.h"

int capi_header_compiles_as_c(void);

int capi_header_compiles_as_c(void) {
  jwg_data* jg = 0;
  jwg_line line = {{0, 0, 0, 0, 0, 0, 0}, 0, 0.0, 0.0, 1.0, 1.0};
  jwg_transform t = {JWG_MOVE, 1.0, 2.0, 0.0, 0.0};
  int status = jwg_open(&jg);
  if (status == JWG_OK) {
    status = jwg_append_records(jg, JWG_KIND_LINE, 1, &line, sizeof line, 0);
    if (status == JWG_OK) status = jwg_apply_to_records(jg, &t, JWG_KIND_LINE, 0, 1);
    jwg_close(jg);
  }
  return status;
}
