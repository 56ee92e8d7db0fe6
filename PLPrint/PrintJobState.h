#pragma once

#include "platform/dao/TableDef.h"
#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class CClientData;
class Database;
class VbError;

namespace Gdi {
class DeviceContext;
class PrintDestination;
} // namespace Gdi

// The font and pen that the drawing primitives keep selected in the device
// context (see DrawingPrimitives.h), and the identifier's left edge of the
// page layout. All zero when the job is made.
struct DrawingState {
    Gdi::LOGFONT CurrentFont;    // the font last requested from SelectFont
    Gdi::HGDIOBJ hFont = 0;       // the created font selected now; 0 = none
    Gdi::HGDIOBJ hInitialFont = 0;
    Gdi::HGDIOBJ hPen = 0;        // the created pen selected now; 0 = none
    Gdi::HGDIOBJ hInitialPen = 0;
    qint32 PenWidth = 0;          // device pixels; 0 = the initial pen
    qint32 PenStyle = 0;
    Gdi::COLORREF PenColor = 0;   // 0 on a monochrome device
    qint16 IdentifierLeft = 0;    // twips; page layout
};

// The state of one print job that every print routine works on. Set by
// PrintOut (Initialize, SetDestination, LoadLogo, PrintReturn); read and
// changed by the page frame, the drawing primitives and the print-out
// routines.
//
// Coordinates: twips on the 8.5 x 11 in page (12240 x 15840), from its top
// left corner, y down. The device context runs in MM_TWIPS (y up) after
// NewPage; drawing routines add PageOffsetX/PageOffsetY (which centre the
// page on the printable area; 0 on a preview) and negate y.
//
// Errors: routines that can fail in a nameable place PushContext their name
// on entry and PopContext on every normal exit; an error passes up with the
// names still on ContextStack so a diagnostic message shows where it arose.
struct PrintJobState {
    // --- Databases and client data ---
    std::shared_ptr<Database> PrintDB;  // print definitions, read-only
    std::shared_ptr<Database> ClientDB; // the client database, only read
    CClientData *ClientData = nullptr;  // null in a test run
    QString PrintDBFolder;              // folder of the print definitions, with its final "/"

    // --- Destination and device metrics ---
    Gdi::PrintDestination *PrinterDest = nullptr;
    Gdi::PrintDestination *PreviewDest = nullptr;
    Gdi::DeviceContext *hDC = nullptr;
    qint16 PixelTwipsX = 0;
    qint16 PixelTwipsY = 0;
    qint16 FrameInset = 0;              // 15 twips cut to whole device pixels across
    bool IsColorDevice = false;
    qint32 PageOffsetY = 0;
    qint32 PageOffsetX = 0;
    qint16 PageCount = 0;               // pages started in this run
    QString SectionCaption;
    QImage Logo;                        // null = no logo
    qint32 LogoWidth = 0;
    qint32 LogoHeight = 0;
    int SavedMapMode = 0;
    int SavedBkMode = 0;
    Gdi::HGDIOBJ ShadePattern = 0;      // 8 x 8 shading bitmap; 0 = none
    int PrintError = 0;                 // error recorded by a failed print routine; 0 = none

    // --- Names, address and firm lines ---
    QString TPFirstName, TPLastName, SPFirstName, SPLastName;
    bool Married = false;               // filing jointly: the screens head columns by the spouses' names
    QString StreetLine, CityLine, BothNames;
    QString FirmName1, FirmName2;
    std::array<QString, 5> FirmLines;   // lines 1 to 5 at 0 to 4: name 1, name 2, address 1, address 2, city-state-ZIP
    bool HasReportFooter = false;

    // --- Run flags ---
    bool NoClientData = false;          // test run: asks before each category, section, form, entity and page
    bool ShowDetail = false;
    bool BrandelMode = false;
    bool FileFederalELF = false;
    bool Diagnostic = false;            // error messages with the context stack

    QString ContextStack;
    DrawingState Drawing;

    // The device context and the databases; each raises 91 when it was not given.
    Gdi::DeviceContext &dc() const;
    Database &printDB() const;
    Database &clientDB() const;
    // A client table's definition, read once a job: the client database is
    // only read while printing. Raises what Database::TableDefs raises.
    const TableDef &ClientTable(const QString &name);
    std::map<QString, TableDef> ClientTables; // of the database in ClientTablesOf
    std::weak_ptr<Database> ClientTablesOf;
    // The Group ID of a form number and group name in the client's
    // [Form Info], found once a job; nullopt when it has none.
    const std::optional<qint32> *KnownGroupId(qint16 formNumber, const QString &groupName);
    void SetKnownGroupId(qint16 formNumber, const QString &groupName, std::optional<qint32> groupId);
    std::map<std::pair<qint16, QString>, std::optional<qint32>> ClientGroupIds; // of ClientTablesOf
    // Forgets what was read of another client database than ClientDB.
    void FollowClientDB();

    // Appends "/" (when the stack is not empty) and the name.
    void PushContext(const QString &routine);
    // Removes the last "/" and what follows; a stack without "/" stays.
    void PopContext();
    // In Diagnostic mode shows the error; otherwise does nothing.
    void ReportPrintError(const VbError &error) const;
};

// The title of the library's message boxes that have none of their own.
QString PrintLibraryTitle();

// The error being handled, as the platform's error type: a VbError as it
// is, any other exception as error 51. Call inside a catch block.
VbError CaughtPrintError();
