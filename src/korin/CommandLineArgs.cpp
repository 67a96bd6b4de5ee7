/*
 * Picks two ids out of the process's launch arguments by matching prefix plus key and keeping the
 * text that follows.
 */
#include <host/core/Application.h>
#include <korin/CommandLineArgs.h>

namespace Korin::Games::Sdk {

CommandLineArgs::CommandLineArgs(const Host::Text& prefix) {
    const auto& arguments = Host::Application::Facts().CommandLine;
    if (arguments.size() < 2) {
        _error = "Please provide at least one argument";
        return;
    }
    const auto lastValueOf = [&](std::string_view key) {
        const auto start = (Host::IsAbsentOrEmpty(prefix) ? std::string(DefaultPrefix) : *prefix) + std::string(key);
        Host::Text value;
        // The loop runs on after a match, so the last one wins: "/open_id=a /open_id=b" gives "b".
        for (const auto& argument : arguments) {
            if (argument.starts_with(start)) {
                value = argument.substr(start.size());
            }
        }
        return value;
    };
    _openId = lastValueOf(KeyOpenId);
    _accessToken = lastValueOf(KeyAccessToken);
}

} // namespace Korin::Games::Sdk
