/*
 * Keeps the run log in state shared by the whole file. Bitacora_Set starts a run, Bitacora_Graba
 * masks, dates and appends each line, and Bitacora_Close ends the run. Lines are gathered in
 * memory as well, so they exist even with the file switched off. A secret is masked only in lines
 * written after Bitacora_Oculta has received it.
 */
#include "sync/Bitacora.h"

#include "frame/db/EnlaceBD.h"
#include "sync/Secretos.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <cerrno>

namespace {

QFile bitacora;
QStringList secretos;
QString motivo_apertura;   // why the last Bitacora_Set could not open the log
bool en_corrida = false;   // between Bitacora_Set and Bitacora_Close
QStringList lineas_corrida;

}  // namespace

QString Nombre_Bitacora(const QString& carpeta_programa)
{
    QString nombre = carpeta_programa;
    if (!nombre.endsWith(QLatin1Char('/'))) nombre += QLatin1Char('/');
    return nombre + QStringLiteral("KVL_SYNC.Bit");
}

QString Nombre_Bitacora_Dts(const QString& archivo_bitacora, bool activa)
{
    return activa ? archivo_bitacora + QStringLiteral("_Dts") : QString();
}

bool Bitacora_Set(const QString& archivo, bool activa)
{
    if (bitacora.isOpen()) bitacora.close();
    motivo_apertura.clear();
    lineas_corrida.clear();
    en_corrida = true;
    if (!activa) return true;
    bitacora.setFileName(archivo);
    // Cleared first so that the reason built below does not come from an earlier, unrelated
    // failure.
    errno = 0;
    if (Abre_Privado_Para_Anexar(bitacora)) return true;
    motivo_apertura = Motivo_Archivo(bitacora, errno);
    en_corrida = false;
    return false;
}

QString Bitacora_Motivo() { return motivo_apertura; }

void Bitacora_Close()
{
    if (bitacora.isOpen()) bitacora.close();
    // Only the secrets go; lineas_corrida stays readable until the next Bitacora_Set.
    secretos.clear();
    en_corrida = false;
}

QStringList Bitacora_Lineas() { return lineas_corrida; }

bool Bitacora_Abierta() { return bitacora.isOpen(); }

void Bitacora_Graba(const QString& descripcion, bool indentado)
{
    if (!bitacora.isOpen() && !en_corrida) return;
    QString texto = descripcion;
    // Masking precedes the blank replacement below, which would alter a secret holding a tab or
    // line break and hide it from the match.
    for (const QString& secreto : std::as_const(secretos)) texto = Oculta_Clave(texto, secreto);
    // One entry, one line: a message of several lines or columns (a server's error) is joined.
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // The pair was replaced first, so "\r\n" leaves one blank, not two.
    for (const char c : {'\n', '\r', '\t'}) texto.replace(QLatin1Char(c), QLatin1Char(' '));
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString linea = ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        + QString(indentado ? 7 : 1, QLatin1Char(' ')) + texto;
    if (en_corrida) lineas_corrida << linea;
    if (!bitacora.isOpen()) return;
    bitacora.write((linea + QStringLiteral("\r\n")).toUtf8());
    // Each line reaches the disk at once: a run that breaks off still leaves its trace.
    bitacora.flush();
}

void Bitacora_Escribe(const QString& texto) { Bitacora_Graba(texto, true); }

void Bitacora_Oculta(const QString& secreto)
{
    if (!secreto.isEmpty() && !secretos.contains(secreto)) secretos << secreto;
}
