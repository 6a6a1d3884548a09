#pragma once
// Symbols of the Ranconn library that a host (or a test) may use.
#if defined(RANCONN_BUILD)
#  if defined(_WIN32)
#    define RANCONN_EXPORT __declspec(dllexport)
#  else
#    define RANCONN_EXPORT __attribute__((visibility("default")))
#  endif
#else
#  if defined(_WIN32)
#    define RANCONN_EXPORT __declspec(dllimport)
#  else
#    define RANCONN_EXPORT
#  endif
#endif
