#pragma once

#include <QString>

#include <cstdint>

// The stored firm password: a one-way scramble of the firm's code, seven to
// nine decimal digits, so that the stored text does not reveal the code. The
// check of a typed code applies the same function and compares the texts.
// The flag chooses one of two variants; the customization import uses True.
QString EncodeFirmCode(std::int32_t firmCode, bool firstVariant);
