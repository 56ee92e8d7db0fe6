#pragma once

#include <QChar>
#include <QString>

#include <optional>

// A control's completion Tag: a kind letter, the panel number and, after an
// underscore, a part of the control's own ("I5_0.2", "M0_frmDisabled",
// "R4_"). Kinds: I required input, Z, M detail button, N optional input,
// E, R repeated-item list.
struct ControlTag {
    QChar kind;
    int panel = 0;
    QString rest; // after the underscore; empty when there is none

    // Null for a text that is no Tag (an empty Tag included).
    static std::optional<ControlTag> Parse(const QString &tag);
};
