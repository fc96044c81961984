#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Reports a button's clicks (its onClick calls ReportClick) to the ads manager's detailed analytics.
class SendAnalyticsDetails : public platform::Component {
public:
  std::string eventName;
  std::string callingFrom;
  std::string anyValue;

  void ReportClick();

  static void describe(platform::TypeBuilder<SendAnalyticsDetails>& t) {
    t.field("eventName", &SendAnalyticsDetails::eventName)
        .field("callingFrom", &SendAnalyticsDetails::callingFrom)
        .field("anyValue", &SendAnalyticsDetails::anyValue);
    t.method("ReportClick", &SendAnalyticsDetails::ReportClick);
  }
};
