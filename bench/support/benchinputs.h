#pragma once

#include <QString>

// The large synthetic inputs of the benchmarks, made on first use below one folder and kept for
// the whole run. bench/run names that folder in LUMBROOK_BENCH_INPUTS so every benchmark program
// of a run shares what the first one made (the 200 MB theme is written once); without it each
// program makes its own below a temporary folder that is removed when it ends.
namespace BenchInputs {

// The folder everything is made in.
QString root();

// A folder of 20,000 empty files of a few kinds (style sheets, pages, scripts, pictures).
QString manyFiles();
// A theme bundle with 2,000 items right inside it, a few of them folders.
QString wideTheme();
// A theme bundle of 5,000 files and 200 MB of incompressible data, four folders deep, inside
// the shipped themes of a RapidWeaver.app of its own.
QString largeTheme();
qint64 largeThemeBytes();
// A 20 MB style sheet with CRLF line ends and tabs.
QString styleSheet();
// A 20 MB style sheet with a "color" in every line, in three letter cases: about 700,000 of them.
QString colourSheet();
// An 8000 by 6000 photograph-like JPEG.
QString largePreview();

// A home folder laid out like SystemFolders::under(): 500 themes in the user theme folder
// (one of them, photoTheme(), has largePreview() as its preview), 200 shipped themes in
// RapidWeaver.app's "5.0 Themes", and preferences that name RapidWeaver and the editor
// applications, so starting the program there asks nothing.
QString themeHome();
QString rapidWeaver(); // inside themeHome()
QString photoTheme();  // inside themeHome()'s user theme folder
constexpr int userThemeCount = 500;
constexpr int shippedThemeCount = 200;

// A new empty folder below root() for what a benchmark writes.
QString scratchFolder(const QString &name);

} // namespace BenchInputs
