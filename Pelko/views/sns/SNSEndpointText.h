#pragma once
// How the SNS screens show an endpoint in a title, a table cell or a question: its first 60
// characters (grapheme clusters, as a person counts them) followed by "...", or the whole endpoint
// when it has no more. Property rows show it whole.

#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QString>

namespace pelko {

inline constexpr int kShortEndpointLength = 60;

inline QString shortEndpoint(const QString& endpoint) { return graphemesCut(endpoint, kShortEndpointLength); }

// The unsubscribe confirmation's message.
inline QString unsubscribeQuestion(const QString& endpoint) {
    return QStringLiteral("Are you sure you want to unsubscribe ") + shortEndpoint(endpoint) + QStringLiteral("?");
}

}  // namespace pelko
