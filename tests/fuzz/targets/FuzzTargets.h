#pragma once

#include "tests/support/MemoryGame.h"
#include "tests/support/MemoryJava.h"

#include <lumio/web/JsLibCommunicate.h>

#include <string_view>

namespace Fuzzing {

/// A running game on in-memory ports that reads one outside input at a time, as the libraries meet it.
///
/// An input is a target character, an option digit and the text: "10{...}" hands the text to the first parser of
/// version 2 of the payment service. The targets are named 0 to 9 and then a, b, c and on. Each target lets through
/// only the exceptions by which the code says that it refuses an input; anything else that it raises, and any
/// exception that a frame logs as escaped, aborts the process.
class FuzzGame : public Testing::MemoryGame {
public:
    FuzzGame() : FuzzGame(std::make_shared<Testing::MemoryJava>()) {}

    void Read(std::string_view input);

private:
    explicit FuzzGame(std::shared_ptr<Testing::MemoryJava> java);

    /// Puts in place what every target expects of a newly started engine.
    void Prepare();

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
    void ReadStoreAnswer(std::size_t option, const std::string& text);
    void ReadIosAnswer(std::size_t option, const std::string& text);
    void ReadLumioMessage(std::size_t option, const std::string& text);
    void ReadHttpResponse(std::size_t option, const std::string& text);
    void ReadPreferences(const std::string& text);
    void ReadDeveloperPayload(const std::string& text);
    static void ReadPicture(std::size_t option, const std::string& text);

    const std::shared_ptr<Testing::MemoryJava> _java;
    std::string _pluginAnswer;
    /// The start of the one line of an escaped exception by which the target's code refuses an unreadable input:
    /// some steps raise it by their contract to a caller that only logs it.
    std::string_view _statedRefusal;
    /// The id that the iOS bridge gives its next request.
    std::int32_t _iosRequest = 1;
    /// The callback that the Lumio SDK was given last.
    Host::Java::Object _lumioCallback;
    Host::Ref<Lumio::Sdk::Engine::WebGL::JsLibCommunicate> _lumioPage;
};

} // namespace Fuzzing
