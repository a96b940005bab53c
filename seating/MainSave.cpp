// The save command: the check of the first round, the building of all groups and the file.
#include <QFile>
#include <QFileInfo>

#include "Main.h"
#include "platform/core/Numbers.h"
#include "platform/core/Text.h"
#include "platform/widgets/StringGrid.h"

namespace seating {

SeatingCounts TMainForm::Counts() const {
    // The fields are given in SeatingCounts' declaration order.
    return {TableCount, SitterCount, GroupCount, PlayerCount, MoverCount};
}

bool TMainForm::RefuseSeating(const std::string& text) {
    platform::Dialogs::Current().MessageBox(text, "Feil oppsett", platform::MsgIcon::None,
                                            platform::MsgButtons::Ok);
    // Always false, so each check can return this call directly.
    return false;
}

// Accepts only numbers from 1 to PlayerCount that are not yet in PlayerUsed, then marks them used.
// With 2 tables, 9 is too high, and a second 5 is refused. PlayerUsed must already be sized, as
// bnSaveClick does.
bool TMainForm::CheckPlayer(int number) {
    const std::string shown = platform::IntToStr(number);
    if (number > PlayerCount)
        return RefuseSeating("Spillernummer " + shown + platform::FromUtf8(" er for høyt!"));
    if (number < 1) return RefuseSeating("Spillernummer " + shown + " er for lavt!");
    if (PlayerUsed[static_cast<std::size_t>(number - 1)])
        return RefuseSeating("Spiller " + shown + " sitter flere steder!");
    PlayerUsed[static_cast<std::size_t>(number - 1)] = true;
    return true;
}

bool TMainForm::ReadFirstRound(std::vector<SeatingRecord>& seating) {
    for (int table = 1; table <= TableCount; ++table) {
        SeatingRecord& record = seating[static_cast<std::size_t>(table - 1)];
        // Only group 1's records are set here; BuildGroups fills the rest.
        record = FirstRound(table);
        for (int seat = 0; seat < kSeatCount; ++seat) {
            // An empty cell raises the conversion error: the save stops there too.
            const int number = platform::StrToInt(BordTab->Cell(seat + 1, table));
            if (!CheckPlayer(number)) return false;
            // Grid column seat + 1 goes to kSeats[seat]: North, South, East, then West.
            record.*kSeats[static_cast<std::size_t>(seat)] = static_cast<std::uint16_t>(number);
        }
    }
    return true;
}

void TMainForm::bnSaveClick() {
    // Cleared on every save, so numbers seen by an earlier check are not taken for duplicates.
    PlayerUsed.assign(static_cast<std::size_t>(PlayerCount), false);
    std::vector<SeatingRecord> seating(static_cast<std::size_t>(GroupCount) *
                                       static_cast<std::size_t>(TableCount));
    if (!ReadFirstRound(seating)) return;
    const SeatingCounts counts = Counts();
    BuildGroups(seating, counts);
    // The file name is asked only once the first round has passed the check; cancelling writes
    // nothing.
    const auto fileName = platform::Dialogs::Current().SaveFileName(SaveDialog1);
    if (!fileName) return;
    WriteSeatingFile(*fileName, seating, counts);
    // The caption tells which file was written last.
    setWindowTitle("KVB - " +
                   QFileInfo(QFile::decodeName(QByteArray::fromStdString(*fileName))).fileName() +
                   " (lagret)");
}

}  // namespace seating
