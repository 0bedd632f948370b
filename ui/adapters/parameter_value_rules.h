#pragma once

#include <string>
#include <vector>

#include "network/nif_parameter.h"

// The rules a NIF parameter sets for its value (its set, type, range, step and length), and
// the texts that tell the user what they allow. The parameter edit dialog checks every value
// typed against them before it accepts one.

// Why a value was refused.
inline constexpr int kValueNotInSet = 532;
inline constexpr int kValueOutOfRange = 533;   // also: not a decimal number
inline constexpr int kValueNotHexadecimal = 535;
inline constexpr int kValueTooLong = 9719;

// Texts of the edit dialog.
inline constexpr unsigned kAllowedSetText = 9711;          // "%PARMNAME", the set follows
inline constexpr unsigned kAllowedRangeText = 9712;        // "%PARMNAME", "%LOWER", "%UPPER"
inline constexpr unsigned kAllowedRangeStepText = 9713;    // and "%INCREMENT"
inline constexpr unsigned kValueRefusedTitle = 9715;
inline constexpr unsigned kValueRefusedAdvice = 9717;
inline constexpr unsigned kValueNotHexadecimalText = 9718;
inline constexpr unsigned kValueTooLongText = 9719;        // "%PARMNAME", "%MAX"

// 0 when `input` may become the parameter's value, else the code of the refusal. The
// current value typed again passes whatever the rules say; the checks read the input
// lower-cased and trimmed.
int CheckParameterValue(const NifParameter& parameter, const std::string& currentValue,
                        const std::string& input);

// What the parameter allows, for the dialog to show: its set, or its range with the step;
// empty when it has neither.
std::string AllowedValuesText(const NifParameter& parameter);

// The message for a refusal of CheckParameterValue; empty for any other code.
std::string ParameterErrorText(const NifParameter& parameter, int code);

// The help text's lines; none for a help of one character or none.
std::vector<std::string> ParameterHelpLines(const NifParameter& parameter);
