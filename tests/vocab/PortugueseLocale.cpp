// Every vocabulary test runs in pt_BR, the language the reports print in:
// decimal comma, dd/MM/yyyy dates.
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class PortugueseLocale : public testing::Environment {
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
};

[[maybe_unused]] testing::Environment* const kPortugueseLocale =
    testing::AddGlobalTestEnvironment(new PortugueseLocale);

} // namespace
