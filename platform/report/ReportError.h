// ReportError: the one failure type of the report engine.
//
// Preparing, rendering or printing a report throws ReportError whose what()
// is a message ready to show to the user: a handler's or the dataset's own
// message when one of them failed during preparation, the file's message
// when an export cannot be written, "Nenhuma impressora instalada." when
// the machine has no printer at all. The caller (dispatch, preview window,
// batch runner) catches it and shows it; the engine never shows anything.
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace rel::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const std::string& message) : std::runtime_error(message) {}
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace rel::report
