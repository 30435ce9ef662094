#!/usr/bin/env python3
"""Reads the Google Benchmark JSON files of one bench/run and prints the table of targets.

Each figure is the median, over the repetitions, of a benchmark's wall time per iteration (for the
start-up programs, the time from starting the process to its main window painted; for memory,
the peak resident set). A scenario whose benchmarks did not run, or failed, does not hold.
"""
import json
import statistics
import sys

# (scenario, ours, floor or peer, what is compared, target kind, target value)
#   kind "ratio": ours / peer must be at most the value; "under": ours must be below the value (ms);
#   "info": shown for reading the others, no target.
SCENARIOS = [
    ("1  List 20,000 files: FileLister (icons) vs bare QTreeWidget",
     "BM_ListManyFiles_FileLister", "BM_ListManyFiles_BareTree", "time", "ratio", 1.5),
    ("2  Expand+collapse 2,000-child theme row vs bare fill",
     "BM_ExpandCollapseWideTheme_FileLister", "BM_ExpandCollapseWideTheme_BareTree", "time", "ratio", 1.5),
    ("3  getThemes, 500 user + 200 shipped themes",
     "BM_GetThemes", None, "time", "under", 100.0),
    ("3  getThemes vs bare QDir listing of both folders",
     "BM_GetThemes", "BM_BareListingOfThemeFolders", "time", "ratio", 2.0),
    ("4  Select theme, 8000x6000 preview, until painted vs QImageReader at canvas size",
     "BM_SelectThemeUntilPainted", "BM_DecodeAtCanvasSize", "time", "ratio", 1.2),
    ("4  Select theme, 8000x6000 preview, until painted",
     "BM_SelectThemeUntilPainted", None, "time", "under", 500.0),
    ("4  (MainWindow::showPicture until painted vs QImageReader at canvas size)",
     "BM_ShowPictureUntilPainted", "BM_DecodeAtCanvasSize", "time", "info", None),
    ("5  Start-up to splash painted vs bare-Qt splash",
     "BM_StartUpToSplash_Lumbrook", "BM_StartUpToSplash_Floor", "time", "ratio", 1.3),
    ("5  Start-up to main window painted, splash wait out, vs bare-Qt main window",
     "BM_StartUp_Lumbrook", "BM_StartUp_WindowFloor", "time", "ratio", 1.3),
    ("5  Peak memory at main window painted vs bare-Qt main window",
     "BM_StartUp_Lumbrook", "BM_StartUp_WindowFloor", "peakKiB", "ratio", 1.2),
    ("5  (Start-up to main window painted vs empty QMainWindow)",
     "BM_StartUp_Lumbrook", "BM_StartUp_BareQt", "time", "info", None),
    ("5  (Peak memory at start-up vs empty QMainWindow)",
     "BM_StartUp_Lumbrook", "BM_StartUp_BareQt", "peakKiB", "info", None),
    ("6  Editor load of 20 MB until painted vs bare QsciScintilla",
     "BM_LoadIntoEditor", "BM_BareScintillaLoad", "time", "ratio", 1.3),
    ("6  Editor load of 20 MB vs bare QPlainTextEdit::setPlainText (20x faster)",
     "BM_LoadIntoEditor", "BM_BareSetPlainText", "time", "ratio", 1 / 20),
    ("6  Peak memory, 20 MB shown, vs bare QsciScintilla",
     "BM_MemoryEditorShown", "BM_MemoryBareScintillaShown", "peakKiB", "ratio", 1.3),
    ("6  Editor commit of 20 MB vs bare durable write",
     "BM_CommitEdited", "BM_BareDurableWrite", "time", "ratio", 1.2),
    ("6  Duplicate 5,000-file 200 MB theme vs cp -a",
     "BM_DuplicateShippedTheme", "BM_CpArchive", "time", "ratio", 1.1),
    ("6  Replace All in the editor, 20 MB, 700,000 matches, vs bare QsciScintilla",
     "BM_ReplaceAllInEditor", "BM_BareScintillaReplaceAll", "time", "ratio", 1.3),
    ("6  Replace All in the editor vs sed s/x/y/gI (3x faster)",
     "BM_ReplaceAllInEditor", "BM_SedReplaceAll", "time", "ratio", 1 / 3),
    ("6  Type one character at the end of 20 MB vs bare QsciScintilla with CSS lexer",
     "BM_TypeAtEndInEditor", "BM_BareScintillaTypeAtEnd", "time", "ratio", 1.5),
    ("7  Find in Theme, 2,000 files 50 MB 100,000 hits, until listed vs grep -rniI",
     "BM_FindInTheme", "BM_GrepThemeFolder", "time", "ratio", 1.5),
]

UNIT_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(paths):
    """Benchmark name (before the first "/") -> list of repetition entries."""
    runs = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as handle:
                data = json.load(handle)
        except (OSError, ValueError) as error:
            print(f"cannot read {path}: {error}", file=sys.stderr)
            continue
        for entry in data.get("benchmarks", []):
            if entry.get("run_type", "iteration") != "iteration":
                continue
            name = entry.get("run_name", entry.get("name", "")).split("/")[0]
            runs.setdefault(name, []).append(entry)
    return runs


def figure(runs, name, measure):
    """(median value, None) or (None, why there is none). Times in ms, memory in KiB."""
    entries = runs.get(name)
    if not entries:
        return None, "not run"
    failed = [e for e in entries if e.get("error_occurred")]
    if failed:
        return None, "failed: " + failed[0].get("error_message", "")
    if measure == "time":
        values = [e["real_time"] * UNIT_TO_MS[e.get("time_unit", "ns")] for e in entries]
    else:
        values = [e[measure] for e in entries if measure in e]
        if not values:
            return None, f"no {measure}"
    return statistics.median(values), None


def shown(value, measure):
    if value is None:
        return "-"
    if measure == "peakKiB":
        return f"{value / 1024:.1f} MiB"
    if value >= 100:
        return f"{value:.0f} ms"
    if value >= 10:
        return f"{value:.1f} ms"
    return f"{value:.2f} ms"


def main(paths):
    runs = load(paths)
    rows = []
    held = 0
    targets = 0
    notes = []
    for scenario, ours_name, peer_name, measure, kind, value in SCENARIOS:
        ours, ours_why = figure(runs, ours_name, measure)
        peer, peer_why = figure(runs, peer_name, measure) if peer_name else (None, None)
        ratio = ours / peer if ours is not None and peer else None
        if kind == "ratio":
            target = f"<= {value:.2f}x" if value >= 1 else f"<= {value:.2f}x (1/{1 / value:.0f})"
            holds = ratio is not None and ratio <= value
        elif kind == "under":
            target = f"< {value:.0f} ms"
            holds = ours is not None and ours < value
        else:
            target = "(none)"
            holds = None
        if holds is not None:
            targets += 1
            held += bool(holds)
        why = ours_why or peer_why
        if why and holds is not None and not any(note.endswith(why) for note in notes):
            notes.append(f"{scenario.split()[0]}: {ours_name if ours_why else peer_name} {why}")
        rows.append((scenario, shown(ours, measure), shown(peer, measure),
                     f"{ratio:.2f}" if ratio is not None else "-", target,
                     "-" if holds is None else ("yes" if holds else "no")))

    header = ("Scenario", "Ours", "Floor/peer", "Ratio", "Target", "Holds")
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    line = "  ".join(f"{{:<{w}}}" if i == 0 else f"{{:>{w}}}" for i, w in enumerate(widths))
    print(line.format(*header))
    print("  ".join("-" * w for w in widths))
    for row in rows:
        print(line.format(*row))
    for note in notes:
        print("  " + note)
    print(f"{held} of {targets} targets hold")


if __name__ == "__main__":
    main(sys.argv[1:])
