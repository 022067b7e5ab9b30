/*
 * Registrations are kept in a vector and identified by entry plus variant. add overwrites a match
 * in place, so a replacement keeps its original position in all(). find scans in order and returns
 * null when nothing matches.
 */
#include "data/ReportRegistry.h"

#include <algorithm>

namespace rel::data {

void ReportRegistry::add(ReportRegistration registration)
{
    auto same = [&](const ReportRegistration& r) {
        return r.entry == registration.entry && r.variant == registration.variant;
    };
    auto it = std::find_if(registrations_.begin(), registrations_.end(), same);
    if (it != registrations_.end())
        *it = std::move(registration);
    else
        registrations_.push_back(std::move(registration));
}

const ReportRegistration* ReportRegistry::find(const QString& entry, int variant) const
{
    for (const ReportRegistration& r : registrations_)
        if (r.entry == entry && r.variant == variant)
            return &r;
    return nullptr;
}

} // namespace rel::data
