/*
 * Builds DbError, whose second constructor is the first with reason Generic; the message also
 * becomes what() text.
 */
#include "DbError.h"

DbError::DbError(Reason reason, const QString &message, int code, int extendedCode)
    : std::runtime_error(message.toStdString()), m_reason(reason), m_message(message), m_code(code),
      m_extendedCode(extendedCode)
{
}

DbError::DbError(const QString &message, int code, int extendedCode)
    : DbError(Reason::Generic, message, code, extendedCode)
{
}
