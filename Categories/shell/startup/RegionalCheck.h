#pragma once

// True when the number and date conventions the program uses read as they
// must: "1/12/99" as January 12, 1999 and "1,000,000" as one million. The
// values layer fixes these conventions, so the check holds under any locale.
bool RegionalSettingsValid();
