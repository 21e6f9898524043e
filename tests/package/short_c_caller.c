/* SPDX-License-Identifier: MIT */
/*
 * A C caller of the short form's options and signed entries: the options
 * struct as C builds it ({0}, designated fields), every option once, and the
 * refusals.
 */

#include <stdint.h>
#include <string.h>

#include "c_check.h"
#include "veskns/humanize.h"

/* The print call is the first argument, so it has finished before strcmp reads the buffer. Its
   result must be the length without the NUL. */
static int writes(int result, const char *buffer, const char *text) {
  return result == (int)strlen(text) && strcmp(buffer, text) == 0;
}

int main(void) {
  char buffer[40];
  struct veskns_short_options options = {0};
  /* Positional, so the values must follow the struct's member order. This one states its size,
     while the {0} structs leave it 0; both forms are accepted. */
  struct veskns_short_options two = {
      sizeof(struct veskns_short_options), 0, VESKNS_PRECISION_DECIMALS, 2, NULL, NULL};
  struct veskns_short_options digits = {0};
  struct veskns_short_options german = {0};
  struct veskns_short_options bad = {0};

  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 1536u, 0, "", &options), buffer,
               "1.5K"));
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 1536u, 0, "", NULL), buffer,
               "1.5K"));
  /* 123456789 / 1048576 is 117.7376, which two decimals round to 117.74. */
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 123456789u, 0, "", &two), buffer,
               "117.74M"));
  /* 1023 is below 1024 and stays unscaled, yet a decimals precision still pads it to two places. */
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 1023u, 0, "", &two), buffer,
               "1023.00"));

  /* 1260 / 1024 is 1.2304, cut to three digits as 1.23. The 5 below gets no padding, since digits
     add no zeros to an unscaled count. */
  digits.precision_kind = VESKNS_PRECISION_DIGITS;
  digits.precision = 3;
  digits.flags = VESKNS_SHORT_ROUND_DOWN;
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 1260u, 0, "", &digits), buffer,
               "1.23K"));
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 5u, 0, "", &digits), buffer, "5"));

  /* -1500 / 1024 is about -1.46: ceiling moves up to -1.4, floor down to -1.5, so the direction
     follows the signed value, not its magnitude. */
  options.flags = VESKNS_SHORT_ROUND_CEILING;
  CHECK(writes(veskns_humanize_short_signed(buffer, sizeof buffer, -1500, "", &options), buffer,
               "-1.4K"));
  options.flags = VESKNS_SHORT_ROUND_FLOOR;
  CHECK(writes(veskns_humanize_short_signed(buffer, sizeof buffer, -1500, "", &options), buffer,
               "-1.5K"));
  /* The magnitude, 2^63, does not fit int64_t; it is 8 * 2^60, hence 8.0E. */
  CHECK(writes(veskns_humanize_short_signed(buffer, sizeof buffer, INT64_MIN, "B", NULL), buffer,
               "-8.0EB"));
  /* Zero gets no minus sign, even with 1 passed after the count. */
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 0u, 1, "", NULL), buffer, "0"));

  options.flags = VESKNS_SHORT_TRIM;
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 1024u, 0, "B", &options), buffer,
               "1KB"));
  CHECK(writes(veskns_humanize_short(buffer, sizeof buffer, 1024u, "B", VESKNS_SHORT_TRIM), buffer,
               "1KB"));

  german.separator = "\xc2\xa0";
  german.decimal_mark = ",";
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 1536u, 0, "B", &german), buffer,
               "1,5\xc2\xa0KB"));
  /* With neither unit nor suffix after the number, the separator is left out. */
  german.separator = "\xe2\x80\xaf";
  CHECK(writes(veskns_humanize_short_with(buffer, sizeof buffer, 5u, 0, "", &german), buffer, "5"));

  /* The whole text or -1 with an empty text: "117.74M" needs 8 bytes. */
  CHECK(veskns_humanize_short_with(buffer, 7, 123456789u, 0, "", &two) == -1 && buffer[0] == '\0');
  CHECK(veskns_humanize_short_with(buffer, 8, 123456789u, 0, "", &two) == 7);

  /* Each refusal below has one cause, so the fields of the previous one are reset first. */
  bad.flags = VESKNS_SHORT_ROUND_CEILING | VESKNS_SHORT_ROUND_FLOOR;
  CHECK(veskns_humanize_short_with(buffer, sizeof buffer, 5u, 0, "", &bad) == -1 &&
        buffer[0] == '\0');
  bad.flags = VESKNS_SHORT_SPACE;
  bad.separator = " ";
  CHECK(veskns_humanize_short_with(buffer, sizeof buffer, 5u, 0, "", &bad) == -1);
  bad.flags = 0;
  bad.separator = NULL;
  /* An empty mark is refused, whereas NULL selects the default. */
  bad.decimal_mark = "";
  CHECK(veskns_humanize_short_with(buffer, sizeof buffer, 5u, 0, "", &bad) == -1);
  bad.decimal_mark = NULL;
  bad.precision_kind = VESKNS_PRECISION_DECIMALS;
  bad.precision = 19;
  CHECK(veskns_humanize_short_with(buffer, sizeof buffer, 5u, 0, "", &bad) == -1);
  bad.precision_kind = VESKNS_PRECISION_DEFAULT;
  bad.precision = 0;
  /* A nonzero size too small for the struct is refused, unlike 0. */
  bad.size = 1;
  CHECK(veskns_humanize_short_with(buffer, sizeof buffer, 5u, 0, "", &bad) == -1);
  CHECK(veskns_humanize_short_signed(NULL, sizeof buffer, 5, "", NULL) == -1);
  return c_check_status();
}
