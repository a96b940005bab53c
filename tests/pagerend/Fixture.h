#pragma once
// A viewer with documents written to a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>

#include "Pagerend.h"
#include "platform/dialogs/ScriptedDialogs.h"

class ViewerTest : public ::testing::Test {
  protected:
    ViewerTest() {
        FViewer->resize(420, 300);
        FViewer->SetViewImages(true);
    }

    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = FDir.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // count paragraphs of one line each, numbered, with an anchor at every tenth.
    static std::string Lines(int count) {
        std::string html;
        for (int i = 0; i < count; ++i) {
            if (i % 10 == 0) html += "<A NAME=n" + std::to_string(i) + "></A>";
            html += "line " + std::to_string(i) + "<BR>";
        }
        return html;
    }

    QTemporaryDir FDir;
    platform::ScopedScriptedDialogs FScript;
    std::unique_ptr<TPagerender> FViewer = std::make_unique<TPagerender>();
};
