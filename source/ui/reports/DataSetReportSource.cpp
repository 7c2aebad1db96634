/*
 * Serves a data set's rows to a report by row number: first and next move a private row index, eof
 * and count read the data set's record count, and text formats one field of the current row. A
 * data set that is not open counts as having no rows.
 */
#include "DataSetReportSource.h"

#include "engine/DataSet.h"
#include "engine/FieldValue.h"
#include "formats.h"

bool DataSetReportSource::eof() const
{
    return !m_dataSet.isOpen() || m_row >= m_dataSet.recordCount();
}

int DataSetReportSource::count() const
{
    return m_dataSet.isOpen() ? m_dataSet.recordCount() : 0;
}

QString DataSetReportSource::text(const QString &dataSetName, const QString &fieldName,
                                  const QString &numberFormat) const
{
    // Another data set's name, compared in any case, or a row past the end gives an empty text.
    if (dataSetName.compare(m_name, Qt::CaseInsensitive) != 0 || eof())
        return {};
    const Field *field = m_dataSet.field(fieldName);
    if (field && field->getText)
        return m_dataSet.displayText(m_row, fieldName);
    const QVariant value = m_dataSet.valueAt(m_row, fieldName);
    if (value.isNull() || !value.isValid())
        return {};
    if (!numberFormat.isEmpty())
        return Formats::formatFloat(numberFormat, FieldValue::number(value));
    if (field && field->type == FieldType::DateTime)
        return Formats::formatDate(FieldValue::number(value));
    if (field && (field->type == FieldType::Money || field->type == FieldType::Float))
        return QLocale().toString(FieldValue::number(value), 'g', 15);
    return value.toString();
}
