#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Host::Ui {

/// An element of a template, with its styles, constants and fragments worked in.
struct TemplateElement {
    struct Attribute {
        std::string Name;
        std::string Value;
    };

    /// Reads the file of that name, whose bytes these are, and the files that it includes. Raises `TemplateError`.
    static TemplateElement Parse(const std::string& file, const std::string& bytes);

    /// Empty when it has no such attribute.
    std::string_view ValueOf(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view problem) const;

    std::string Kind;
    /// Its file, shared by all of the file's elements, and its line.
    std::shared_ptr<const std::string> File;
    std::size_t Line = 0;
    /// None of them is empty.
    std::vector<Attribute> Attributes{};
    std::vector<TemplateElement> Components{};
    std::vector<TemplateElement> Children{};
};

} // namespace Host::Ui
