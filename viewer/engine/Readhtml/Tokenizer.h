#pragma once
// The lower half of the HTML reader: a character source (a file, a buffer, a string list or a
// stream) that turns a document written in another character set into Windows-1252 as it reads
// (SourceEncoding.h tells how the set is found), a character reader that folds line ends into
// carriage returns, turns tabs into spaces and hides comments, and a tokenizer that turns
// characters into symbols. One document is read at a time: the state lives in one record of this
// unit, reached through these functions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "HTMLUn2/Attributes.h"
#include "HtmlSymbols.h"
#include "platform/core/Errors.h"
#include "platform/core/Streams.h"
#include "platform/core/StringList.h"

// The end of the text, inside a comment or declaration.
class EParseError : public platform::Exception {
  public:
    using Exception::Exception;
};

constexpr char kEndOfText = 26;
constexpr std::size_t kMaxSymText = 150;

// Setting a source up: each forgets the one before, the pushed-back character and the raw script
// state, and decides the document's character set. A file is opened for reading (EInOutError or
// EFOpenError when it cannot be).
void SetFileSource(const std::string& fileName);
void SetBufferSource(const char* buffer, std::size_t size);
void SetStringsSource(const platform::StringList& lines);
void SetStreamSource(platform::Stream& stream);
// Closes a file source.
void EndSource();

// The list the attributes of tags that keep them go to.
void SetAttributeList(TAttributeList* attributes);
// While collected for a script handler, "<!" starts no comment.
void SetRawScript(bool raw);
// Inside PRE and plain text, white space in text runs is kept as written.
void SetPreformatted(bool preformatted);

char ReadSourceChar();
void NextChar();
void SkipWhiteSpace();
void NextSymbol();
void NextTextAreaSymbol();
void NextScriptSymbol();

char Ch();
// Ch is a space that was written as a tab (PRE lines up its columns).
bool ChIsTab();
char UpCh();
THtmlSymbol Sym();
const std::string& SymText();
int HeadingLevel();
TAttributeList& Attributes();
