// Fuzz target: arbitrary bytes as the logo file "LogoRelat.wmf", drawn as
// the report header draws it. A ReportError naming the file is the expected
// refusal; a crash, a memory or undefined-behaviour error or a hang is a fault
// (in libwmf as much as in our code: the header must survive any file).
#include "report/ReportError.h"
#include "reports/frame/Logo.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        rel::reports::renderMetafile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                     QSize(int(rel::reports::kLogoWidth), int(rel::reports::kLogoFileHeight)),
                                     QStringLiteral("LogoRelat.wmf"));
    } catch (const rel::report::ReportError&) {
    }
    return 0;
}
