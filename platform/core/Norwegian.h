#pragma once
// The programs speak Norwegian, and so must the texts Qt shows of its own (the buttons of a
// message box, the file dialogs): Qt's translations as the distribution installs them.
class QTranslator;

namespace platform {

// Makes Norwegian Bokmål the application's locale (the dates and sizes of the file dialogs) and
// installs the nearest Norwegian translation of Qt's texts: Bokmål where the distribution has
// it, else Nynorsk. Returns the translator, which the application owns, or null when neither is
// installed; Qt's texts then stay English.
QTranslator* UseNorwegian();

}  // namespace platform
