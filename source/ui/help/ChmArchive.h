#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

struct chmFile;

// One compiled HTML help file opened for reading through chmlib. Paths inside the file start with
// "/" ("/index.htm"); lookups ignore the case of the path, as the help system does.
class ChmArchive final
{
public:
    ChmArchive();
    ~ChmArchive();
    ChmArchive(const ChmArchive &) = delete;
    ChmArchive &operator=(const ChmArchive &) = delete;

    // Opens the file; false when it is missing or not a help file.
    bool open(const QString &fileName);
    bool isOpen() const { return m_file != nullptr; }
    QString fileName() const { return m_fileName; }

    bool contains(const QString &path) const;
    // The object's bytes; empty when the path names nothing.
    QByteArray read(const QString &path) const;

    // From the file's system record: the default topic, the table of contents and the index
    // (paths with a leading "/"; empty when the file names none).
    QString defaultTopic() const { return m_defaultTopic; }
    QString contentsFile() const { return m_contentsFile; }
    QString indexFile() const { return m_indexFile; }
    QString title() const { return m_title; }
    // The topic mapped to a context number; empty when the number is not mapped.
    QString topicForContext(quint32 context) const { return m_contexts.value(context); }

private:
    struct Closer
    {
        void operator()(chmFile *file) const;
    };
    // The object's path as the file spells it, or empty.
    QString resolve(const QString &path) const;
    void readSystem();
    void readContexts();

    std::unique_ptr<chmFile, Closer> m_file;
    QString m_fileName;
    QHash<QString, QString> m_pathsByLowerCase;
    QString m_defaultTopic;
    QString m_contentsFile;
    QString m_indexFile;
    QString m_title;
    QHash<quint32, QString> m_contexts;
};
