#pragma once
// What the document builder is in the middle of, as paragraphs read it (and reset its script
// position) while they make their font runs: the style of the open B, I and U tags and the
// script position of an open SUB or SUP. The builder keeps it up to date during a parse;
// outside a parse it stays at rest.
#include "Codes.h"
#include "platform/draw/Font.h"

struct TBuilderState {
    platform::FontStyles CurrentStyle = 0;
    TScriptPosition CurrentScriptPos = TScriptPosition::Normal;
};

// The one build under way (everything runs on the GUI thread).
TBuilderState& BuilderState();
