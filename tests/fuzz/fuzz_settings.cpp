// Fuzz target: the settings file parser. Any text must parse or be refused,
// never crash; what parses writes back to text that parses to the same values.
#include "engine/services/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto values = engine::Settings::parse(text);
    if (!values) return 0;
    const auto again = engine::Settings::parse(engine::Settings::serialize(*values));
    if (!again || *again != *values) std::abort();
    return 0;
}
