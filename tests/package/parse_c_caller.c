/* SPDX-License-Identifier: MIT */
/* veskns_parse_count called from C, with the named results. */

#include <stdint.h>
#include <string.h>

#include "c_check.h"
#include "veskns/humanize.h"

int main(void) {
  const char *text = "117 MB";
  uint64_t value = 0;

  /* With divisor 1024 the M stands for 1024 * 1024, so 117 gives 122683392. */
  CHECK(veskns_parse_count(text, strlen(text), "B", 1024, &value) == 0 && value == 122683392u);
  CHECK(veskns_parse_count("1.5KiB", 6, "B", 1024, &value) == 0 && value == 1536u);
  /* 16 * 2^60 is 2^64, one past UINT64_MAX. A refusal must leave `value` alone, so it still holds
     1536 from the check before. */
  CHECK(veskns_parse_count("16E", 3, "B", 1024, &value) == VESKNS_PARSE_OUT_OF_RANGE &&
        value == 1536u);
  CHECK(veskns_parse_count("1.5X", 4, "B", 1024, &value) == VESKNS_PARSE_NOT_A_COUNT);
  CHECK(veskns_parse_count(NULL, 0, "B", 1024, &value) == VESKNS_PARSE_NOT_A_COUNT);
  return c_check_status();
}
