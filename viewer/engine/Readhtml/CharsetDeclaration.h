#pragma once
// The character set a document names for itself in a META tag: <META CHARSET=...>, or
// <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=...">.
#include <string>
#include <string_view>

// The name, lower-cased, from the first META of head that gives one; empty when none does.
// Comments are passed over; a tag that head cuts off counts for nothing.
std::string DeclaredCharset(std::string_view head);
