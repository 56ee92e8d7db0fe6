#pragma once

#include "platform/ui/TabFolder.h"

#include <QTest>

#include <gtest/gtest.h>

// A click on a panel tab, as a client gives it.
inline void ClickTab(TabFolder *tab, int index)
{
    QWidget *strip = tab->findChild<QWidget *>(QStringLiteral("tabStrip"));
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, tab->TabRect(index).center() - strip->pos());
}
