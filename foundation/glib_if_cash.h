#pragma once
#include <cstdint>
#include <functional>

#include "foundation/glib_if_cash_impl.h"
#include "foundation/hash_string.h"

// The three caches, made by the interface manager by their class GUIDs.
class GLibIfCash : public GLibIfCashImpl<IGIfCash1, hash_string, hash_string_hash> {};
class GLibIfCash2 : public GLibIfCashImpl<IGIfCash2, uint64_t, std::hash<uint64_t>> {};
class GLibIfCash3 : public GLibIfCashImpl<IGIfCash3, GLibGUID, GLibGUIDHash> {};
