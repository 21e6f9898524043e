// SPDX-License-Identifier: MIT
// A program that includes veskns/humanize.hpp and prints nothing compiles no
// <ostream>: a count_text's operator<< needs no more than <iosfwd>. Built
// with nothing else included before the header, and checked when it builds.

#include "veskns/humanize.hpp"

#include <type_traits>

namespace {

template <typename T, typename = void>
struct is_complete : std::false_type {};
template <typename T>
struct is_complete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

static_assert(!is_complete<std::ostream>::value,
              "including veskns/humanize.hpp defines std::ostream");

}  // namespace

int main() { return veskns::humanize_short(1536).view() == "1.5K" ? 0 : 1; }
