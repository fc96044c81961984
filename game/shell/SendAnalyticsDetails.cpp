/*
 * Forwards the three scene-set strings unchanged to the shared ads manager.
 */
#include "game/shell/SendAnalyticsDetails.h"

#include "game/shell/AdsManager_Pim.h"

void SendAnalyticsDetails::ReportClick() { AdsManager_Pim::instance->SendAnalytics(eventName, callingFrom, anyValue); }
