// The firm's default customization: a data image "default.c1i" in the
// program folder, loaded into the master template so that every client file
// made afterwards carries the firm's data.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/FirmCode.h"
#include "PLGlobal/clientdata/FirmFlag.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/dao/Workspace.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Dialogs.h"
#include "platform/dao/JetErrors.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbFunctions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>

#include <limits>
#include <optional>

namespace {

const QString kCustomizationImage = QStringLiteral("default.c1i");
const QString kProductKey = QStringLiteral("Software\\Kiv INCORPORATED\\Quorrel Organizer");

// The whole part of a firm code, a number as the image writes one; the
// engine's refusal with the field and the value for any other code (no
// number: 3421; beyond 32 bits: 3349).
std::int32_t FirmCodeNumber(const QString &code)
{
    const auto refuse = [&code](int number) {
        throw VbError(number, jetErrorDescription(number) + QStringLiteral("\nField: \t\tCode\nValue: \t\t") + code);
    };
    DecimalText number;
    if (!ParseFileNumber(code, number))
        refuse(JetError::TypeConversion);
    // The digits before the point.
    const qsizetype whole = number.digits.size() + number.exponent;
    if (whole > 10)
        refuse(JetError::NumericOverflow);
    qint64 value = 0;
    for (qsizetype i = 0; i < whole; ++i)
        value = value * 10 + (i < number.digits.size() ? number.digits[i] - '0' : 0);
    if (number.negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        refuse(JetError::NumericOverflow);
    return std::int32_t(value);
}

// What the firm is told of an image that could not be loaded, before why.
QString NotLoaded(const QString &image)
{
    return QStringLiteral("The firm's customization image '") + image +
           QStringLiteral("' could not be loaded: the organizer goes on without it, and the image is kept.");
}

} // namespace

bool CClientData::ReadDefaultCustomization(bool initialization)
{
    const QString image = FileUtilities::FindFileNoCase(LibraryState::AppPath(), kCustomizationImage);
    std::shared_ptr<Database> master;
    // The image's tables and the firm's scrambled code go into the template
    // together or not at all.
    std::optional<Transaction> whole;
    QString textFile;
    ExchangeTextReader text;
    bool loaded = false;
    bool firmInfoReplaced = false;
    // An image that could not be loaded is told once a process: asked again
    // (the install at start-up), it is passed over until it changes.
    QString identity;
    const auto noteRefusal = qScopeGuard([&] {
        if (!identity.isEmpty() && !loaded)
            m_refusedCustomization = identity;
    });

    // What is not committed is rolled back before the template is closed.
    auto closeMaster = [&] {
        whole.reset();
        CloseMasterTemplate(master);
    };

    try {
        if (image.isEmpty()) {
            if (!initialization)
                return false;
            master = OpenMasterTemplate(true);
            if (!master)
                return false;
        } else {
            const QFileInfo file(image);
            identity = image + QLatin1Char('\t') + QString::number(file.size()) + QLatin1Char('\t') +
                       QString::number(file.lastModified().toMSecsSinceEpoch());
            if (identity == m_refusedCustomization)
                return false;
            // A damaged image is told as the firm's customization image
            // with why, as one with a value its table cannot keep.
            ClientHeaderRecord header;
            textFile = FileUtilities::OpenImage(image, header, true, NotLoaded(image));
            if (textFile.isEmpty())
                return false;
            // Read as every image is.
            text.Open(textFile, ExchangeTextReader::BroughtIn());
            if (text.AtEnd()) {
                text.Close();
                FileUtilities::DeleteFile(textFile);
                MsgBox(NotLoaded(image) + QStringLiteral("\n\nDefault customization file does not contain valid data."),
                       vbExclamation);
                return false;
            }
            master = OpenMasterTemplate(false);
            if (!master)
                return false;
            whole.emplace(Engine().Workspaces(0));

            // Tables whose names begin with "Form " keep their rows; every
            // other table of the image replaces the template's rows.
            QString line = text.ReadLine();
            while (!text.AtEnd()) {
                if (!line.startsWith(QStringLiteral("/T"))) {
                    line = text.ReadLine();
                    continue;
                }
                if (line.mid(2).trimmed().compare(QStringLiteral("Firm Info"), Qt::CaseInsensitive) == 0)
                    firmInfoReplaced = true;
                if (!LoadTableFromImage(*master, text, line, NotLoaded(image))) {
                    // The loader has told why; the template stays as it
                    // was and the image is kept for another try.
                    text.Close();
                    closeMaster();
                    FileUtilities::DeleteFile(textFile);
                    return false;
                }
            }
            text.Close();
        }

        try {
            ReadFirmFacts(*master, whole && firmInfoReplaced);
        } catch (const VbError &error) {
            if (!whole)
                throw;
            // A firm code the image does not write as a number: told as a
            // value of its table, and the template stays as it was.
            // The firm's facts as the template keeps them.
            whole.reset();
            ReadFirmFacts(*master, false);
            ReportProcedureError(NotLoaded(image) +
                                     QStringLiteral("\n\nAn error occurred attempting to process table Firm Info."),
                                 QStringLiteral("ReadDefaultCustomization"), error);
            closeMaster();
            FileUtilities::DeleteFile(textFile);
            return false;
        }
        if (whole) {
            whole->Commit();
            whole.reset();
            loaded = true;
        }
        closeMaster();

        // Gone once loaded, so that it is never loaded twice; a batch run
        // loads it into its own copy of the template only, and leaves it for
        // the organizer.
        if (loaded) {
            FileUtilities::DeleteFile(textFile);
            if (!BatchRun)
                FileUtilities::DeleteFile(image);
        }

        if (KivBrandel)
            ApplyBrandelDefaults();
        return loaded;
    } catch (const VbError &error) {
        text.Close();
        closeMaster();
        if (!textFile.isEmpty())
            FileUtilities::DeleteFile(textFile);
        ReportProcedureError(
            QStringLiteral("An error occurred attempting to process default customization file."),
            QStringLiteral("ReadDefaultCustomization"), error);
        return loaded;
    }
}

// Caches the firm's facts from [Firm Info]. A code that came with a freshly
// loaded [Firm Info] is turned into the stored firm password; a stored
// password is never scrambled again.
void CClientData::ReadFirmFacts(Database &db, bool scrambleCode)
{
    auto firm = db.OpenRecordset(QStringLiteral("SELECT * FROM [Firm Info]"), dbOpenDynaset);
    if (!firm->Eof()) {
        auto text = [&](const char *column) { return FieldText(firm->value(QLatin1String(column))); };
        m_firm.name1 = text("Name 1");
        m_firm.name2 = text("Name 2");
        m_firm.address1 = text("Address 1");
        m_firm.address2 = text("Address 2");
        m_firm.cityStateZIP = text("City/State/ZIP");
        m_firm.phone = text("Phone");
        m_firm.fax = text("Fax");
        m_firm.internetAddress = text("Internet Address");
        m_firm.contact = text("Firm Contact");
        m_firmPassword = text("Code");
        FirmShowDetail = FirmFlag(firm->value(QStringLiteral("Show Detail")));
        FirmAllowImport = FirmFlag(firm->value(QStringLiteral("Allow Import")));
        FirmAllowELF = FirmFlag(firm->value(QStringLiteral("Allow ELF")));
        if (!m_firmPassword.isEmpty() && scrambleCode) {
            m_firmPassword = EncodeFirmCode(FirmCodeNumber(m_firmPassword), true);
            firm->Edit();
            firm->setValue(QStringLiteral("Code"), m_firmPassword);
            firm->Update();
        }
    }
    firm->Close();
}

// In Brandel mode the master template takes the accountant's defaults.
void CClientData::ApplyBrandelDefaults()
{
    auto master = OpenMasterTemplate(false);
    if (!master)
        return;
    master->Execute(QStringLiteral("UPDATE [Questions] SET [Include/Exclude] = 'N' WHERE [Category Code] = 700 "
                                   "AND [TextFormID] = 'Personal'"));
    master->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = NULL WHERE [Category #] = 7 AND [Panel #] = 8"));
    master->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 8"));
    const auto source = Registry::readValue(HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("Source"));
    qint32 value = 0;
    if (source && source->type == RegistryValue::Number) {
        value = source->number;
    } else if (source && source->type == RegistryValue::String) {
        // A whole number as a file writes one; any other text is no source
        // (never rounded or cut to one), and the setting stays.
        value = qint32(FileWholeNumberOrNone(source->text, std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max())
                           .value_or(0));
    }
    if (value != 0) {
        master->Execute(QStringLiteral("UPDATE [Options] SET [Source] = ") + SqlQuoteText(QString::number(value)));
        // A batch run's copy of the template goes with the run: the setting
        // stays for the organizer.
        if (!BatchRun)
            Registry::deleteValue(HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("Source"));
    }
    CloseMasterTemplate(master);
}
