/* SPDX-License-Identifier: MIT */
/* Symbol visibility for the veskns libraries. */
#ifndef VESKNS_EXPORT_H
#define VESKNS_EXPORT_H

#if defined(VESKNS_SHARED_BUILD) && defined(__GNUC__)
#define VESKNS_API __attribute__((visibility("default")))
#else
#define VESKNS_API
#endif

#endif /* VESKNS_EXPORT_H */
