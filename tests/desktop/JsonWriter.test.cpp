/*
 * Compares the exact text that runner::JsonWriter produces for nesting, numbers and strings. The
 * calls chain on one writer and str() gives the finished text, while quote() is tested by itself,
 * without a writer.
 */
#include "runner/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>

using runner::JsonWriter;

TEST(JsonWriter, NestsWithCommasOnlyBetweenElements)
{
    JsonWriter json;
    json.beginObject();
    json.key("a").value(1);
    // Empty containers sit beside other elements here, so a comma wrongly kept or lost after a
    // close would show.
    json.key("b").beginArray().value(true).null().beginObject().endObject().beginArray().endArray().endArray();
    json.key("c").beginObject().key("d").value("e").endObject();
    // Takes ready-made members as text; the expected result has the comma that joins them to "c".
    json.members("\"f\":2,\"g\":[3]");
    json.endObject();
    EXPECT_EQ(json.str(), R"({"a":1,"b":[true,null,{},[]],"c":{"d":"e"},"f":2,"g":[3]})");
}

// A float must print from its own precision: 214.4f widened to double is about 214.399994. JSON
// has no infinity or NaN, hence null.
TEST(JsonWriter, NumbersPrintShortestAndFiniteOnly)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {214.4f, "214.4"}, {0.5f, "0.5"}, {-3.0f, "-3"}, {960.0f, "960"}, {1e-7f, "1e-07"},
        {std::numeric_limits<float>::infinity(), "null"}, {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        JsonWriter json;
        json.beginArray().value(c.value).endArray();
        EXPECT_EQ(json.str(), std::string("[") + c.text + "]");
    }
    JsonWriter json;
    // The last number is the largest unsigned 64-bit value, which a signed or double path would
    // change.
    json.beginArray().value(1.0 / 60).value(std::int64_t{-1}).value(std::uint64_t{18446744073709551615u}).endArray();
    EXPECT_EQ(json.str(), "[0.016666666666666666,-1,18446744073709551615]");
}

TEST(JsonWriter, StringsAreEscaped)
{
    EXPECT_EQ(JsonWriter::quote("plain"), "\"plain\"");
    EXPECT_EQ(JsonWriter::quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonWriter::quote("line\nnext\ttab\r"), "\"line\\nnext\\ttab\\r\"");
    // Control characters without a short escape take the four-digit form.
    EXPECT_EQ(JsonWriter::quote(std::string("\x01\x1f", 2)), "\"\\u0001\\u001f\"");
    EXPECT_EQ(JsonWriter::quote("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
}

// The replacement is written as an ASCII escape, whereas well-formed UTF-8 passes through as raw
// bytes.
TEST(JsonWriter, BytesThatAreNoUtf8BecomeReplacementCharacters)
{
    // A Latin-1 folder name, a stray continuation byte, a truncated sequence
    // and an encoded surrogate: each bad byte is one U+FFFD; good sequences stay.
    EXPECT_EQ(JsonWriter::quote("caf\xe9"), "\"caf\\ufffd\"");
    EXPECT_EQ(JsonWriter::quote("\x80x"), "\"\\ufffdx\"");
    // Three of a four-byte sequence's bytes give three replacements, not one for the whole.
    EXPECT_EQ(JsonWriter::quote("\xf0\x9f\x98"), "\"\\ufffd\\ufffd\\ufffd\"");
    EXPECT_EQ(JsonWriter::quote("\xed\xa0\x80"), "\"\\ufffd\\ufffd\\ufffd\"");
    EXPECT_EQ(JsonWriter::quote("\xf0\x9f\x98\x80"), "\"\xf0\x9f\x98\x80\"");
}
