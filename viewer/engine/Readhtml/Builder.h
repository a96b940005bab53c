#pragma once
// The upper half of the HTML reader: it pulls symbols from the tokenizer and builds the
// document by recursive descent. Each entry point takes the document, which the viewer has
// cleared and given its defaults, and the viewer's emptied list of anchor names, which receives
// (upper-cased NAME, paragraph) pairs. The file entry points swallow EParseError (the document
// keeps what was built); the others pass every exception on, after the document has received
// every open block.
#include <cstddef>
#include <string>

#include "Htmlsubs/SectionList.h"
#include "platform/core/Streams.h"
#include "platform/core/StringList.h"

void ParseHtmlFile(TSectionList& document, platform::StringList& nameList,
                   const std::string& fileName);
void ParseTextFile(TSectionList& document, platform::StringList& nameList,
                   const std::string& fileName);
void ParseHtmlBuffer(TSectionList& document, platform::StringList& nameList, const char* buffer,
                     std::size_t size);
void ParseHtmlStrings(TSectionList& document, platform::StringList& nameList,
                      const platform::StringList& strings);
void ParseTextStrings(TSectionList& document, platform::StringList& nameList,
                      const platform::StringList& strings);
void ParseHtmlStream(TSectionList& document, platform::StringList& nameList,
                     platform::Stream& stream);

// What the last parse found in the document's head.
const std::string& DocumentTitle();
const std::string& DocumentBase();
const std::string& DocumentBaseTarget();
