#pragma once

// The forms that data links point to, by form number.
enum FormLinkEnums : int {
    Dependent = 101,
    MovingExp = 136,
    EmployeeExp = 138,
    ScheduleC = 171,
    ScheduleE = 211,
    ScheduleF = 231,
    BusUseHome = 298,
};
