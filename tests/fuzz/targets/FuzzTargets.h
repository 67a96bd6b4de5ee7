#pragma once

#include "tests/support/MemoryGame.h"
#include "tests/support/MemoryJava.h"

#include <string_view>

namespace Fuzzing {

/// A running game on in-memory ports that reads one outside input at a time, as the libraries meet it.
///
/// An input is a target digit, an option digit and the text: "10{...}" hands the text to the first parser of version 2
/// of the payment service. Each target lets through only the exceptions by which the code says that it refuses an
/// input; anything else that it raises, and any exception that a frame logs as escaped, aborts the process.
class FuzzGame : public Testing::MemoryGame {
public:
    FuzzGame() : FuzzGame(std::make_shared<Testing::MemoryJava>()) {}

    void Read(std::string_view input);

private:
    explicit FuzzGame(std::shared_ptr<Testing::MemoryJava> java);

    void ReadVersion1Answer(std::size_t option, const std::string& text) const;
    void ReadVersion2Answer(std::size_t option, const std::string& text) const;
    static void ReadErrorBody(std::size_t option, const std::string& text);
    void ReadPluginAnswer(std::size_t option, const std::string& text);
    void ReadEngineMessage(std::size_t option, const std::string& text);
    void ReadLumioAnswer(std::size_t option, const std::string& text) const;
    static void ReadReceipt(const std::string& text);
    void ReadDeepLink(const std::string& text);
    static void ReadDates(const std::string& text);
    static void ReadRichText(std::size_t option, const std::string& text);

    const std::shared_ptr<Testing::MemoryJava> _java;
    std::string _pluginAnswer;
};

} // namespace Fuzzing
