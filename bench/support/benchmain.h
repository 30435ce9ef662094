#pragma once

// The main of a benchmark program that needs widgets: an application on the offscreen
// platform unless another is asked for, then every registered benchmark.
int runWidgetBenchmarks(int argc, char **argv);
