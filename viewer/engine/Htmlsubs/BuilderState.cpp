/*
 * One function-local static holds the builder state, made on first call.
 */
#include "Htmlsubs/BuilderState.h"

TBuilderState& BuilderState() {
    static TBuilderState state;
    return state;
}
