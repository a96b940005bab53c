// The start list's file: opening, saving, saving under a new name, and the prompt that guards
// unsaved changes.
#include <QFile>
#include <QLabel>

#include "Main.h"
#include "StartListFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "platform/core/ReplacingFile.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/UpDown.h"

namespace startlist {

void TMainForm::ShowFileName(const std::string& fileName) {
    lbFile->setText(QFile::decodeName(QByteArray::fromStdString(fileName)));
    lbFile->adjustSize();
}

void TMainForm::OpenStartList(const std::string& fileName) {
    ShowFileName(fileName);
    auto file =
        std::make_unique<platform::FileStream>(fileName, platform::FileMode::OpenReadWrite, true);
    const std::vector<PairEntry> entries = ReadStartList(*file, fileName);
    const int tables = static_cast<int>(entries.size() / 2);
    // A list of more tables than can be typed keeps them all, and the table count shows them:
    // the up-down reaches as far as the list goes until the next list.
    if (tables > kMaxTables) udBord->SetRange(0, tables);
    FHiddenEntries.clear();
    FNumbers[1] = tables;
    ResizeList();
    ListView1->BeginUpdate();
    ListView1->Clear();
    for (std::size_t row = 0; row < entries.size(); ++row)
        ListView1->AddRow(
            {platform::IntToStr(static_cast<int>(row) + 1), entries[row].Name, entries[row].Club});
    ListView1->EndUpdate();
    FFile = std::move(file);
    ShowTitle();
}

void TMainForm::SaveListAs(const std::string& fileName,
                           std::unique_ptr<platform::FileStream>& file) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(ListView1->Count()) * kRecordSize);
    for (int row = 0; row < ListView1->Count(); ++row)
        EncodeRecord({ListView1->Cell(row, 1), ListView1->Cell(row, 2)},
                     bytes.data() + static_cast<std::size_t>(row) * kRecordSize);
    platform::SaveFile(
        fileName, static_cast<std::int64_t>(bytes.size()),
        [&](platform::Stream& out) { out.Write(bytes.data(), bytes.size()); }, file);
    SetChanged(false);
    FJustSaved = true;
    ShowTitle();
    FHiddenEntries.clear();  // the saved list is what the count shows
}

void TMainForm::WriteStartList() {
    // Into the file we hold, or a new one that takes its place.
    SaveListAs(FFile->FileName(), FFile);
}

void TMainForm::mmOpenClick() {
    if (FChanged && !AskSaveChanges()) return;
    ResetList();
    if (const auto fileName = platform::Dialogs::Current().OpenFileName(OpenDialog1))
        OpenStartList(*fileName);
}

void TMainForm::mmSaveClick() {
    if (FFile)
        WriteStartList();
    else
        mmSaveAsClick();
}

void TMainForm::mmSaveAsClick() {
    const auto fileName = platform::Dialogs::Current().SaveFileName(SaveDialog1);
    if (!fileName) return;
    ShowFileName(*fileName);
    FFile.reset();  // also when it is the chosen file: that is written anew
    std::unique_ptr<platform::FileStream> file;
    SaveListAs(*fileName, file);
    FFile = std::move(file);
    ShowTitle();  // the list's file is now the one saved
}

bool TMainForm::AskSaveChanges() {
    const auto answer = platform::Dialogs::Current().MessageBox(
        "Skal endringene registreres?", "Startlisten er endret", platform::MsgIcon::Warning,
        platform::MsgButtons::YesNoCancel);
    if (answer == platform::MsgResult::Cancel) return false;
    if (answer == platform::MsgResult::Yes) mmSaveClick();
    return true;
}

}  // namespace startlist
