/* SPDX-License-Identifier: MIT */
/* A client of the public headers, compiled as C. */

#include <stdint.h>
#include <string.h>

#include "c_check.h"
#include "veskns/humanize.h"
#include "veskns/str.h"

/* The checks share `buffer` and run one after another; a failed one is only counted, so a single
   run reports them all. */
int main(void) {
  char buffer[24];
  char line[64];

  CHECK(veskns_format_bytes(buffer, 9, 123456789u) == 6 && strcmp(buffer, "117 MB") == 0);
  /* The result counts the " B" that is removed from an undivided count: 6 for "1024 B", though
     four characters remain. */
  CHECK(veskns_format_bytes(buffer, 8, 1024u) == 6 && strcmp(buffer, "1024") == 0);
  CHECK(veskns_humanize_number(buffer, 10, 1500u, "B", 1000) == 6 && strcmp(buffer, "1500 B") == 0);
  /* Twenty digits and " B" make 22, the NUL not counted. */
  CHECK(veskns_humanize_number(buffer, sizeof buffer, UINT64_MAX, "B", 1000) == 22);
  CHECK(veskns_humanize_number(NULL, 8, 1u, "B", 1000) == -1);
  CHECK(veskns_format_bytes(buffer, 4, 5u) == -1 && buffer[0] == '\0');

  CHECK(veskns_humanize_short(buffer, sizeof buffer, 123456789u, "B", VESKNS_SHORT_SPACE) == 6 &&
        strcmp(buffer, "118 MB") == 0);
  CHECK(veskns_humanize_short(buffer, sizeof buffer, 1536u, "",
                              VESKNS_SHORT_IEC_I | VESKNS_SHORT_ROUND_DOWN) == 5 &&
        strcmp(buffer, "1.5Ki") == 0);
  /* Rounding up takes 999.999K to 1000K, which carries into the next unit as 1.0M. */
  CHECK(veskns_humanize_short(buffer, sizeof buffer, 999999u, "", VESKNS_SHORT_SI) == 4 &&
        strcmp(buffer, "1.0M") == 0);
  /* "1.5K" needs five bytes with its NUL; the refusal leaves an empty string. */
  CHECK(veskns_humanize_short(buffer, 4, 1536u, "", 0u) == -1 && buffer[0] == '\0');
  CHECK(veskns_humanize_short(buffer, sizeof buffer, 5u, "",
                              VESKNS_SHORT_SI | VESKNS_SHORT_IEC_I) == -1);

  CHECK(veskns_snprintf(line, sizeof line, "%s=%d", "count", -7) == 8 &&
        strcmp(line, "count=-7") == 0);
  CHECK(veskns_strlen("four") == 4);
  CHECK(veskns_strcmp("a", "b") < 0 && veskns_strcmp("b", "a") > 0 && veskns_strcmp("x", "x") == 0);
  return c_check_status();
}
