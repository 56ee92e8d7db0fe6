#pragma once

#include <QString>

#include <memory>

class CProcessingInfo;

// How the main program was started.
enum FileModeEnums { fmNormal = 0, fmProcess = 1, fmView = 2, fmEdit = 3, fmPreProforma = 4, fmPreviewRTF = 5 };

// What the client data store knows of its open file and its firm, apart
// from the database itself: one value, so that a store of a copy takes it
// whole. A new fact goes here.
class OpenFileFacts {
public:
    FileModeEnums FileMode = fmNormal; // set once at start-up by the main program
    bool FirmShowDetail = false;
    bool FirmAllowELF = false;
    bool FirmAllowImport = false;
    bool KivBrandel = false;
    // A batch run, set before Initialize: the program folder's master
    // template, which the firm's runs share, is read through a copy of the
    // run's own and never written, marked or repaired.
    bool BatchRun = false;
    std::shared_ptr<CProcessingInfo> ProcessingInfo;

protected:
    // The open file
    QString m_databasePath;
    QString m_tempPath;
    QString m_fileName;
    QString m_shortFileName;
    QString m_fileExtension;
    bool m_isDataImage = false;

    // Cached facts
    QString m_tpFirst, m_tpLast, m_tpSSN;
    QString m_spFirst, m_spLast;
    QString m_homeState;
    int m_filingStatus = 0;
    bool m_taxpayerDeceased = false;
    QString m_cachedClientID, m_cachedOfficeGroupID;
    bool m_isProforma = false;
    bool m_fromR6i = false;
    bool m_isFacsimile = false;
    bool m_isImport = false;
    bool m_inhibit = false;
    QString m_statusLetter;
    QString m_prevTpFirst, m_prevSpFirst;
    bool m_prevMarried = false;
    struct FirmFacts {
        QString name1, name2, address1, address2, cityStateZIP, phone, fax, internetAddress, contact;
    } m_firm;
    QString m_firmPassword;
};
