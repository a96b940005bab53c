#pragma once
// A cell's layout as text, for scripts and for the layout tests: one JSON object a line for
// every block in layout order, with depth (0 for the cell's own blocks), block (its class), top,
// height, firstChar, charCount, and for paragraphs text (UTF-8, images and controls as the
// characters 4 and 2) and lines (start, chars, x, height), and for a paragraph with form
// controls controls (pos, kind, and x, y, w, h: where the layout put each, in the cell, and its
// size). A table adds columns (the column widths) and rows (the row heights); the blocks of its
// cells follow one level deeper, each with its row and col (slots counted from 0), those of its
// caption with caption true.
#include <ostream>

#include "Htmlsubs/Cell.h"

void DumpLayout(const TCell& cell, std::ostream& out, int depth = 0);
