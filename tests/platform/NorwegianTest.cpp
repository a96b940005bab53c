/*
 * Loads the Norwegian translation through UseNorwegian, which also changes the default locale,
 * then checks a month name and the Yes, No and Cancel buttons of a message box.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <memory>

#include "platform/core/Norwegian.h"

// The message boxes' buttons and the dates speak Norwegian once the translation is in
// (scripts/setup installs the distribution's translations).
TEST(Norwegian, MessageBoxButtonsAndDatesSpeakIt) {
    const QLocale before;
    std::unique_ptr<QTranslator> translator(platform::UseNorwegian());
    const QString month = QLocale().monthName(12);
    // The old default locale is restored at once, so other tests in the same process keep their
    // locale.
    QLocale::setDefault(before);
    // Fails with the name of the package to install when no Norwegian Qt translation is found.
    ASSERT_NE(translator, nullptr) << "no Norwegian Qt translation: qt6-translations-l10n";
    QMessageBox box(QMessageBox::Question, "KVB", "?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QString yes = box.button(QMessageBox::Yes)->text();
    const QString no = box.button(QMessageBox::No)->text();
    const QString cancel = box.button(QMessageBox::Cancel)->text();
    // The translator is removed from the application before the unique_ptr deletes it.
    QCoreApplication::removeTranslator(translator.get());
    EXPECT_EQ(month, "desember");
    // Case and the '&' mnemonic markers are ignored, so only the words are compared.
    EXPECT_EQ(yes.toLower().remove('&'), "ja");
    EXPECT_EQ(no.toLower().remove('&'), "nei");
    EXPECT_EQ(cancel.toLower().remove('&'), "avbryt");
}
