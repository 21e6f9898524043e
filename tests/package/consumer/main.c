/* SPDX-License-Identifier: MIT */
/* Uses the installed library: prints one count and checks the text. */
#include <stdio.h>
#include <string.h>

#include <veskns/humanize.h>

int main(void) {
  char text[9];
  int length = veskns_format_bytes(text, sizeof text, 123456789u);
  puts(text);
  return length == 6 && strcmp(text, "117 MB") == 0 ? 0 : 1;
}
