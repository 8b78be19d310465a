#pragma once
// One job of velkora-export: a measurement file opened in the headless window, the user's chart
// state applied, and the chosen writer run; or the file's header printed.
#include "tool/ToolOptions.h"

#include <cstdio>
#include <string>

// Refuses (EInOutError) a name whose extension is not exactly ".vkr".
void CheckInputName(const std::string& input);

// Where a batch export writes input: the folder, the input's name, the format's extension.
std::string BatchOutputName(const std::string& outDir, const std::string& input, TToolFormat format);

// Where --name-by-identity writes input: DIR/<start>_<note>.ext from the run's identity, or its own
// name when the run has no start; "-2", "-3"... before the extension while the name is taken. The
// name is created empty (exclusively) so that nothing else takes it: the export replaces it.
std::string ReserveIdentityOutputName(const std::string& outDir, const std::string& input, TToolFormat format);

// Exports input to output ("-": standard output, text formats only). Raises the error that stopped
// it, naming the file; the output is then as it was.
void ExportFile(const TToolOptions& options, const std::string& input, const std::string& output);

// Writes the header of a measurement file to out, one "name: value" item a line.
void PrintHeader(const std::string& input, std::FILE* out);

// Writes what --measure prints for input between times t1 and t2 to out. A file that cannot be read,
// or holds no sample, raises EInOutError naming it.
void PrintMeasure(const std::string& input, double t1, double t2, std::FILE* out);
// --fit: the model fitted to one channel (or a magnitude) between the samples nearest t1 and t2.
// Returns false when the fit could not be made (its "error" line is printed).
bool PrintFit(const std::string& input, const std::string& model, const std::string& channel, double t1, double t2,
              std::FILE* out);
