#pragma once

#include <string>
#include <vector>

// Exit statuses: 0 done, 1 a document could not be read or written, 2 a wrong command line.
inline constexpr int StatusDone = 0;
inline constexpr int StatusDocumentFailed = 1;
inline constexpr int StatusWrongCommandLine = 2;

// Each command takes the arguments behind its name and returns the exit status.
int calcCommand(const std::vector<std::string> &args);
int w2Command(const std::vector<std::string> &args);
int printCommand(const std::vector<std::string> &args);
int explainCommand(const std::vector<std::string> &args);
int registerCommand(const std::vector<std::string> &args);

// calc --batch: the paychecks of the CSV file (standard input for "-").
int batchCommand(const std::string &file);

// Writes "tolvane-cli: message" and the usage to standard error; returns status 2.
int wrongCommandLine(const std::string &message);
