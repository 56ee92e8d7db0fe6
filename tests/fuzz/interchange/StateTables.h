/*
 * Creates two tables in the given database, tied together only by the State Name text both hold,
 * since no relation is declared here.
 */
#pragma once

#include "platform/dao/Database.h"

// The client's states and their estimated payments, as the template has them.
inline void MakeStateTables(Database &db)
{
    db.CreateTable("State Tax Info", {{"State Name", dbText}, {"State Code", dbText}, {"Proformaed", dbBoolean}});
    // Each amount carries the rule ">= 0", so a payment written as -12.50 has to be negated to
    // 12.50 before it is stored.
    db.CreateTable("State Estimated Payments",
                   {{"State Name", dbText}, {"State Code", dbText}, {"Payment #", dbInteger},
                    {"Amount - T", dbCurrency, false, ">= 0"}, {"Date - T", dbDate},
                    {"Amount - S", dbCurrency, false, ">= 0"}, {"Date - S", dbDate},
                    {"Amount - J", dbCurrency, false, ">= 0"}, {"Date - J", dbDate},
                    {"Proformaed", dbBoolean}});
}
