#pragma once
// The two boxes that shape a run, read and written as a teacher types them.
#include <string>

// The total time box: digits with at most one "." or "," (spaces around are ignored), taken as
// seconds and brought into 1…3600. Anything else (a sign, an exponent, letters) raises
// EConvertError "Total time: 'abc' is not a number of seconds from 1 to 3600".
double ParseTotalTime(const std::string& text);

// The step box: a whole number of milliseconds, brought into 5…100. Anything else raises
// EConvertError "Step time: '7.5' is not a whole number of milliseconds from 5 to 100".
int ParseStepTime(const std::string& text);

// A total time as the box shows it: up to three decimals, trailing zeros dropped ("10", "2.4").
std::string TotalTimeText(double seconds);

// The shortest text that reads back as exactly seconds ("10", "2.0005").
std::string ExactTotalTimeText(double seconds);
