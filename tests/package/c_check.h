/* SPDX-License-Identifier: MIT */
/*
 * CHECK(condition) for the C clients: a failed check names its file, line and
 * condition on standard error and makes c_check_status() return 1.
 */
#ifndef VESKNS_TESTS_PACKAGE_C_CHECK_H
#define VESKNS_TESTS_PACKAGE_C_CHECK_H

#include <stdio.h>

static int c_check_failures;

static void c_check(int condition, const char *text, const char *file, int line) {
  if (!condition) {
    fprintf(stderr, "%s:%d: check failed: %s\n", file, line, text);
    ++c_check_failures;
  }
}

#define CHECK(condition) c_check((condition) != 0, #condition, __FILE__, __LINE__)

static int c_check_status(void) { return c_check_failures == 0 ? 0 : 1; }

#endif /* VESKNS_TESTS_PACKAGE_C_CHECK_H */
