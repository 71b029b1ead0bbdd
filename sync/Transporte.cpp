#include "sync/Transporte.h"

#include "frame/db/EnlaceBD.h"
#include "sync/Bitacora.h"
#include "sync/ClaveLote.h"
#include "sync/ClienteFTP.h"
#include "sync/Secretos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

QString Ruta_Transporte(const QString& carpeta, const QString& nombre)
{
    return QDir(carpeta).filePath(nombre);
}

// Text from the other side goes to the log without control characters.
QString Limpio(const QString& s)
{
    QString r = s.left(200);
    for (QChar& c : r)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('?');
    return r;
}

QString Relleno(const QString& texto)
{
    return texto.leftJustified(85, QLatin1Char(' '));
}

[[noreturn]] void Falla(const QString& texto)
{
    throw FalloTransporte{texto, QString(), false};
}

// The batch itself is refused where it waits: it is moved aside, not tried again as it is.
[[noreturn]] void Rechaza(const QString& texto)
{
    throw FalloTransporte{texto, QString(), true};
}

void Copia(const QString& origen, const QString& destino, QFileDevice::Permissions permisos)
{
    QFile o(origen);
    errno = 0;
    if (!o.open(QIODevice::ReadOnly))
        Falla(QStringLiteral("No se puede leer %1: %2").arg(QDir::toNativeSeparators(origen), Motivo_Archivo(o, errno)));
    ArchivoCompleto d(destino, permisos);
    if (!d.Abre())
        Falla(d.Error());
    while (!o.atEnd()) {
        errno = 0;
        const QByteArray bloque = o.read(1 << 20);
        if (bloque.isEmpty() && o.error() != QFileDevice::NoError)
            Falla(QStringLiteral("No se puede leer %1: %2").arg(QDir::toNativeSeparators(origen), Motivo_Archivo(o, errno)));
        errno = 0;
        if (d.Archivo().write(bloque) != bloque.size())
            Falla(QStringLiteral("No se pudo escribir el archivo %1: %2")
                      .arg(QDir::toNativeSeparators(destino), Motivo_Archivo(d.Archivo(), errno)));
    }
    if (!d.Confirma())
        Falla(d.Error());
}

void Elimina_Local(const QString& ruta)
{
    QFile f(ruta);
    errno = 0;
    if (f.exists() && !f.remove())
        Falla(QStringLiteral("No se puede eliminar %1: %2").arg(QDir::toNativeSeparators(ruta), Motivo_Archivo(f, errno)));
}

// Moves a file of the work folder into the folder of refused batches, in one step (both are on one disk).
void Mueve_Local(const QString& origen, const QString& destino)
{
    if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0)
        Falla(QStringLiteral("No se pudo mover %1 a %2: %3")
                  .arg(QDir::toNativeSeparators(origen), QDir::toNativeSeparators(destino), Motivo_Sistema(errno)));
}

// Runs a dial-up command: its program and arguments, never through a shell.
bool Ejecuta_Orden(const QStringList& orden, int espera_s, QString* resultado)
{
    if (orden.isEmpty() || orden.first().trimmed().isEmpty()) {
        *resultado = QStringLiteral("no hay orden configurada");
        return false;
    }
    QProcess p;
    // Only the first line of its error output is kept; nothing is asked of it.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(orden.first(), orden.mid(1));
    if (!p.waitForStarted(10000)) {
        // The system's own text is English.
        *resultado = p.error() == QProcess::FailedToStart
            ? QStringLiteral("no se pudo iniciar %1: no existe o este usuario no puede ejecutarlo").arg(orden.first())
            : QStringLiteral("no se pudo iniciar %1").arg(orden.first());
        return false;
    }
    if (!p.waitForFinished(qMax(1, espera_s) * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        *resultado = QStringLiteral("sin respuesta tras %1 s").arg(espera_s);
        return false;
    }
    const QString salida = QString::fromLocal8Bit(p.readAllStandardError()).trimmed().section(QLatin1Char('\n'), 0, 0);
    if (p.exitStatus() != QProcess::NormalExit) {
        *resultado = QStringLiteral("terminó de forma anormal");
        return false;
    }
    *resultado = QStringLiteral("código %1").arg(p.exitCode());
    if (!salida.isEmpty())
        *resultado += QStringLiteral(": ") + Limpio(salida);
    return p.exitCode() == 0;
}

// Whether two folders are one: a shared folder that is the work folder itself has nothing to carry.
bool Misma_Carpeta(const QString& una, const QString& otra)
{
    const QFileInfo x(una), y(otra);
    if (x.exists() && y.exists()) return x.canonicalFilePath() == y.canonicalFilePath();
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

// The other side of a leg: a shared folder or an FTP folder.
class Lado {
public:
    virtual ~Lado() = default;
    virtual QStringList Lista() = 0;
    virtual void Pon(const QString& local, const QString& nombre) = 0;
    virtual void Trae(const QString& nombre, const QString& local) = 0;
    virtual void Borra(const QString& nombre) = 0;
    virtual QStringList Lineas_Elimina(const QString& maquina, const QStringList& nombres) const = 0;
    virtual QString Linea_Inicio(const QString& nombre) const = 0;
    virtual QString Linea_Envio(const QString& local, const QString& nombre) const = 0;
    virtual QString Linea_Recibo(const QString& nombre, const QString& local) const = 0;
    virtual bool Remoto() const = 0;   // names that come from a server, checked and refusals logged
    virtual QString Donde() const = 0;  // the folder, or the server and its folder, as a text names it
};

class LadoCarpeta final : public Lado {
public:
    explicit LadoCarpeta(const QString& carpeta) : carpeta_(carpeta)
    {
        if (!QDir(carpeta_).exists())
            Falla(QStringLiteral("No existe la carpeta de copia ") + QDir::toNativeSeparators(carpeta_));
    }
    QStringList Lista() override { return QDir(carpeta_).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // The other side's login reads the shared folder; what comes into this side is this side's alone.
    void Pon(const QString& local, const QString& nombre) override
    {
        Copia(local, Ruta_Transporte(carpeta_, nombre), Permisos_Compartidos);
    }
    void Trae(const QString& nombre, const QString& local) override
    {
        Copia(Ruta_Transporte(carpeta_, nombre), local, Permisos_Privados);
    }
    void Borra(const QString& nombre) override { Elimina_Local(Ruta_Transporte(carpeta_, nombre)); }
    QStringList Lineas_Elimina(const QString& maquina, const QStringList& nombres) const override
    {
        return Lineas_Elimina_Archivos(carpeta_, maquina, nombres);
    }
    QString Linea_Inicio(const QString& nombre) const override
    {
        return QStringLiteral("Inicio de copia con archivo: ") + nombre;
    }
    QString Linea_Envio(const QString& local, const QString& nombre) const override
    {
        return QStringLiteral("Archivo copiado --> origen: ") + Relleno(QDir::toNativeSeparators(local).toUpper())
               + QStringLiteral(" Destino: ") + QDir::toNativeSeparators(Ruta_Transporte(carpeta_, nombre)).toUpper();
    }
    QString Linea_Recibo(const QString& nombre, const QString& local) const override
    {
        return Linea_Envio(Ruta_Transporte(carpeta_, nombre), QString()).section(QStringLiteral(" Destino: "), 0, 0)
               + QStringLiteral(" Destino: ") + QDir::toNativeSeparators(local).toUpper();
    }

    bool Remoto() const override { return false; }
    QString Donde() const override { return QDir::toNativeSeparators(QDir::cleanPath(carpeta_)); }

private:
    QString carpeta_;
};

class LadoFTP final : public Lado {
public:
    LadoFTP(const AjustesTransporte& a, std::function<void(const QString&)> bitacora) : c_(a, std::move(bitacora))
    {
        donde_ = QStringLiteral("ftp://") + c_.Servidor();
        for (const QString& carpeta : a.subdir_ftp.split(QLatin1Char(','), Qt::SkipEmptyParts))
            donde_ += QLatin1Char('/') + carpeta.trimmed();
        c_.Abre();
    }
    QStringList Lista() override { return c_.Lista(); }
    void Pon(const QString& local, const QString& nombre) override { c_.Pon(local, nombre); }
    void Trae(const QString& nombre, const QString& local) override { c_.Trae(nombre, local); }
    void Borra(const QString& nombre) override { c_.Borra(nombre); }
    QStringList Lineas_Elimina(const QString&, const QStringList& nombres) const override
    {
        return {QStringLiteral("ELIMINA: ") + nombres.join(QStringLiteral("(True), ")) + QStringLiteral("(True), ")};
    }
    QString Linea_Inicio(const QString& nombre) const override { return QStringLiteral("Inicio FTP con archivo: ") + nombre; }
    QString Linea_Envio(const QString& local, const QString& nombre) const override
    {
        return QStringLiteral("Archivo transferido FTP origen(True): ") + Relleno(QDir::toNativeSeparators(local).toUpper())
               + QStringLiteral(" Destino: ") + nombre;
    }
    QString Linea_Recibo(const QString& nombre, const QString& local) const override
    {
        return Linea_Descarga(QStringLiteral("True"), nombre, local);
    }
    // `banderas`: the download's, then in mode 4 the removal's from the server.
    static QString Linea_Descarga(const QString& banderas, const QString& nombre, const QString& local)
    {
        return QStringLiteral("Archivo transferido FTP origen(") + banderas + QStringLiteral("): ") + Relleno(nombre)
               + QStringLiteral(" Destino: ") + QDir::toNativeSeparators(local).toUpper();
    }

    bool Remoto() const override { return true; }
    QString Donde() const override { return donde_; }

private:
    ClienteFTP c_;
    QString donde_;
};

// How the run log names a batch set aside: the store and id its manifest gives (a refused one may
// claim another's), so that it is named as the centre records and acknowledges batches; nothing
// when the manifest cannot be read.
QString Nombre_Lote_Apartado(const Lote& lote)
{
    if (lote.id.isEmpty()) return {};
    return QStringLiteral("; su manifiesto lo da como el lote %1 de la tienda %2")
        .arg(lote.id, Nombre_Tienda(lote.empresa, lote.sucursal));
}

} // namespace

struct Transporte::Privado {
    AjustesTransporte a;
    bool marcado = false;           // this transport dialled and has not hung up
    bool marcado_fallido = false;   // a failed dial stops every later operation
    bool sin_orden = false;         // dial-up set without a connect command: not dialled, logged once
    bool evaluado = false;          // the dial-up setting is logged once a transport
    // Mode 4's downloads wait for their line until the file leaves the server, after its batch's
    // load: machine, remote name, local path.
    struct Descarga {
        QString maquina, nombre, local;
    };
    mutable QList<Descarga> descargas = {};
    mutable bool tramos_evaluados = false;   // the legs' settings are logged once a transport
    mutable QStringList fallos = {};   // the sentences of the legs that failed in the operation running
    // A batch refused as it was fetched, set aside once the refusal is logged: its machine, its
    // manifest as fetched, the manifest read (when `valido`), and whether it had come whole (`llegado`).
    struct Rechazo {
        QString maquina;
        QByteArray manifiesto;
        Lote lote;
        bool valido = false;
        bool llegado = false;
    };
    mutable std::optional<Rechazo> rechazo = {};

    // The operation's error: what it could not do, then why on each leg that failed.
    QString Error_Operacion(const QString& que) const
    {
        return fallos.isEmpty() ? que : que + QStringLiteral(": ") + fallos.join(QStringLiteral("; "));
    }

    // The lines of the downloads still waiting: their files stay on the server.
    void Registra_Descargas() const
    {
        for (const Descarga& x : std::as_const(descargas))
            Bitacora(LadoFTP::Linea_Descarga(QStringLiteral("True,False"), x.nombre, x.local));
        descargas.clear();
    }

    void Bitacora(const QStringList& lineas) const
    {
        for (const QString& linea : lineas)
            Bitacora(linea);
    }

    void Bitacora(const QString& linea) const
    {
        QString texto = linea;
        // A password never reaches the log, even inside a text that came from elsewhere; a word
        // that merely holds it (a short one) is left whole.
        texto = Oculta_Clave(texto, a.pwd_ftp, QStringLiteral("****"));
        if (a.bitacora)
            a.bitacora(texto);
        else
            Bitacora_Escribe(texto);
    }

    // Errors of a leg are caught here, logged, and end that leg only.
    bool Tramo(const std::function<void()>& f) const
    {
        try {
            f();
            return true;
        } catch (const FalloTransporte& e) {
            // The reason first; the server's reply and the library's state after it, in the log alone.
            Bitacora(QStringLiteral("ERROR: ") + e.texto + (e.detalle.isEmpty() ? QString() : QStringLiteral(" ") + e.detalle));
            // The operator's sentence (what failed, where, what to check) goes with the operation's error too.
            const QString frase = e.texto.trimmed();
            if (!frase.isEmpty() && !fallos.contains(frase)) fallos << frase;
            return false;
        }
    }

    // Whose keys check a batch: the centre's in modes 1 and 4, the store's own in modes 2 and 3.
    LadoLote Lado_Claves() const { return Lado_Lote(a.modo); }

    QStringList Locales() const
    {
        return QDir(a.path_ref).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Names the other side offers: only "<machine>_<TABLE>.Kvl". A server's name that tries to
    // leave the folder, or an exchange file misnamed, is refused and logged; other files are not
    // the exchange's and are passed over.
    QStringList Aceptados(const Lado& lado, const QStringList& nombres) const
    {
        QStringList r;
        for (const QString& n : nombres) {
            if (Nombre_Intercambio_Valido(n))
                r << n;
            else if (lado.Remoto()
                     && (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.contains(QStringLiteral(".."))
                         || n.endsWith(QStringLiteral(".Kvl"), Qt::CaseInsensitive)))
                Bitacora(QStringLiteral("Nombre de archivo no aceptado: ") + Limpio(n));
        }
        return r;
    }

    // Whether a batch of the machine waits on this leg; with `estado`, it is fetched into a scratch
    // folder and checked whole there.
    bool Revisa_Pendiente(Lado& lado, const QString& maquina, const QString& tipo, EstadoLotePendiente* estado) const
    {
        const QString manifiesto = Nombre_Manifiesto(maquina, tipo);
        const QStringList remotos = Aceptados(lado, lado.Lista());
        const QStringList nombres = Nombres_Iguales(remotos, manifiesto);
        if (nombres.isEmpty()) {
            // Data files the centre has not consumed, their manifest lost: a batch that waits,
            // damaged, and that no new batch may be written over.
            const QStringList datos = Archivos_Datos_Lote(remotos, maquina, tipo);
            if (datos.isEmpty()) return false;
            if (estado && !estado->danado) {
                estado->danado = true;
                estado->sin_manifiesto = true;
                estado->motivo = Motivo_Sin_Manifiesto(maquina, tipo, datos);
            }
            return true;
        }
        if (!estado || estado->danado) return true;
        QTemporaryDir copia;
        if (!copia.isValid())
            Falla(QStringLiteral("No se pudo crear una carpeta temporal en ") + QDir::toNativeSeparators(QDir::tempPath()));
        const QString ruta = Ruta_Transporte(copia.path(), manifiesto);
        lado.Trae(nombres.first(), ruta);
        Lote l;
        QString motivo;
        // Only a signed manifest's id is a batch of the store's: a forged one's is nobody's.
        if (Lee_Manifiesto(ruta, &l, &motivo) && Verifica_Firma_Lote(l, tipo, Lado_Claves(), &motivo)) {
            estado->id = l.id;
            for (const ArchivoLote& archivo : std::as_const(l.archivos)) {
                const QStringList n = Nombres_Iguales(remotos, archivo.nombre);
                if (n.size() == 1) lado.Trae(n.first(), Ruta_Transporte(copia.path(), archivo.nombre));
            }
            if (Verifica_Lote(copia.path(), maquina, tipo, Lado_Claves(), nullptr, &motivo)) return true;
        }
        estado->danado = true;
        // The scratch copy is nobody's to look at: the reason names the files where they wait.
        estado->motivo = motivo.replace(QDir::toNativeSeparators(copia.path()), lado.Donde());
        return true;
    }

    void Envia_Por(Lado& lado, const Lote& l, bool reenvio) const
    {
        const QString manifiesto = Nombre_Manifiesto(l.maquina, l.tipo);
        const QStringList remotos = Aceptados(lado, lado.Lista());
        const QStringList anteriores = Nombres_Iguales(remotos, manifiesto);
        const bool fin_dia = l.tipo.compare(QLatin1String(TIPO_LOTE_FIN_DIA), Qt::CaseInsensitive) == 0;
        // An end-of-day batch the centre has not consumed, whole or without its manifest, is never
        // written over but by itself.
        if (fin_dia && !reenvio && (!anteriores.isEmpty() || !Archivos_Datos_Lote(remotos, l.maquina, l.tipo).isEmpty()))
            Falla(QStringLiteral("El lote anterior de %1 aún no se ha recibido en el destino").arg(l.maquina));
        // A shared folder's line names every file of the machine's batch that goes or is replaced.
        QStringList reemplazados = anteriores;
        for (const ArchivoLote& archivo : l.archivos)
            reemplazados << Nombres_Iguales(remotos, archivo.nombre);
        if (!lado.Remoto())
            Bitacora(lado.Lineas_Elimina(l.maquina, reemplazados));
        if (!anteriores.isEmpty()) {
            // The old batch stops being complete before any of its files is replaced.
            for (const QString& n : anteriores)
                lado.Borra(n);
            if (lado.Remoto())
                Bitacora(lado.Lineas_Elimina(l.maquina, anteriores));
        }
        Bitacora(lado.Linea_Inicio(l.archivos.isEmpty() ? manifiesto : l.archivos.first().nombre));
        for (const ArchivoLote& archivo : l.archivos) {
            for (const QString& n : Nombres_Iguales(remotos, archivo.nombre))
                if (n != archivo.nombre)
                    lado.Borra(n);
            const QString local = Ruta_Transporte(a.path_ref, archivo.nombre);
            lado.Pon(local, archivo.nombre);
            Bitacora(lado.Linea_Envio(local, archivo.nombre));
            if (a.avance)
                a.avance();
        }
        const QString local = Ruta_Transporte(a.path_ref, Nombres_Iguales(Locales(), manifiesto).value(0, manifiesto));
        lado.Pon(local, manifiesto);
        Bitacora(lado.Linea_Envio(local, manifiesto));
    }

    void Recibe_Por(Lado& lado, const QString& tipo, const QString& maquina, QList<Lote>* recibidos, bool* completo) const
    {
        Bitacora(QStringLiteral("Buscamos en dominio los archivos: ") + maquina + QStringLiteral("*.Kvl"));
        const QStringList remotos = Aceptados(lado, lado.Lista());
        QStringList manifiestos;
        for (const QString& n : remotos) {
            const QString m = Maquina_De_Manifiesto(n, tipo);
            if (!m.isEmpty() && (maquina.isEmpty() || m.compare(maquina, Qt::CaseInsensitive) == 0))
                manifiestos << n;
        }
        if (manifiestos.isEmpty()) {
            Bitacora(QStringLiteral("NO se logró encontrar el primer archivo."));
            return;
        }
        Bitacora(QStringLiteral("Preparados para procesar: ") + manifiestos.first());
        for (const QString& n : manifiestos) {
            // One machine's broken batch does not keep the others out.
            rechazo.reset();
            if (Tramo([&] { Recibe_Uno(lado, remotos, n, tipo, recibidos); })) continue;
            *completo = false;
            // A refused batch goes aside once its refusal is logged: the reason first.
            if (!rechazo) continue;
            const Rechazo r = *rechazo;
            rechazo.reset();
            if (r.llegado) Tramo([&] { Aparta_Local(r.maquina, tipo, false); });
            else Aparta_Origen(lado, remotos, r.maquina, tipo, n, r.manifiesto, r.valido ? &r.lote : nullptr);
            Quita_Manifiesto_Origen(lado, r.maquina, tipo, r.manifiesto);
        }
    }

    void Recibe_Uno(Lado& lado, const QStringList& remotos, const QString& nombre_manifiesto, const QString& tipo,
                    QList<Lote>* recibidos) const
    {
        const QString maquina = Maquina_De_Manifiesto(nombre_manifiesto, tipo);
        const QString manifiesto = Nombre_Manifiesto(maquina, tipo);
        const QStringList locales = Nombres_Iguales(Locales(), manifiesto);
        if (!locales.isEmpty()) {
            QString motivo;
            if (tipo.compare(QLatin1String(TIPO_LOTE_FIN_DIA), Qt::CaseInsensitive) == 0) {
                // Never overwrite a batch that has not been loaded yet: the new one waits. A damaged
                // one can never be loaded: it is moved aside and the one from the other side takes its place.
                FalloLote fallo = FalloLote::Ninguno;
                if (Verifica_Lote(a.path_ref, maquina, tipo, Lado_Claves(), nullptr, &motivo, &fallo) || fallo == FalloLote::Local) {
                    Bitacora(QStringLiteral("El lote anterior de %1 aún no se ha procesado; el nuevo queda para otra ejecución")
                                 .arg(maquina));
                    return;
                }
                Bitacora(QStringLiteral("El lote de %1 del directorio de proceso está dañado (%2): se aparta y se reemplaza por el "
                                        "del origen")
                             .arg(maquina, motivo));
                Aparta_Local(maquina, tipo, false);
            } else {
                Bitacora(Lineas_Elimina_Archivos(a.path_ref, maquina, locales));
                for (const QString& n : locales)
                    Elimina_Local(Ruta_Transporte(a.path_ref, n));
            }
        }
        const QString temporal = Ruta_Transporte(a.path_ref, manifiesto + QStringLiteral(".descarga"));
        struct Borra_Temporal {
            QString ruta;
            ~Borra_Temporal() { QFile::remove(ruta); }
        } borra{temporal};
        lado.Trae(nombre_manifiesto, temporal);
        QByteArray firmado;
        {
            QFile f(temporal);
            if (f.open(QIODevice::ReadOnly)) firmado = f.read(4 * 1024 * 1024 + 1);
        }
        Lote l;
        bool leido = false;
        bool valido = false;
        try {
            QString error;
            valido = Lee_Manifiesto(temporal, &l, &error, &leido);
            if (!valido) {
                if (!leido) Falla(error);
                // The scratch name is nobody's to look at: the reason names the manifest where it waits.
                Rechaza(QStringLiteral("Lote rechazado de %1: ").arg(maquina)
                        + error.replace(QDir::toNativeSeparators(temporal), lado.Donde() + QLatin1Char('/') + nombre_manifiesto));
            }
            if (l.maquina.compare(maquina, Qt::CaseInsensitive) != 0 || l.tipo.compare(tipo, Qt::CaseInsensitive) != 0)
                Rechaza(QStringLiteral("Lote rechazado de %1: el manifiesto %2 es de %3 %4")
                            .arg(maquina, nombre_manifiesto, Limpio(l.maquina), Limpio(l.tipo)));
            // Nothing of a batch its store's key did not sign comes into the work folder to be taken.
            FalloLote fallo = FalloLote::Ninguno;
            if (!Verifica_Firma_Lote(l, tipo, Lado_Claves(), &error, &fallo)) {
                if (fallo == FalloLote::Local) Falla(error);
                Rechaza(error);
            }
            QList<QString> origen;
            for (const ArchivoLote& archivo : l.archivos) {
                const QStringList n = Nombres_Iguales(remotos, archivo.nombre);
                if (n.size() != 1)
                    Rechaza(n.isEmpty() ? QStringLiteral("Lote incompleto de %1: falta %2").arg(maquina, archivo.nombre)
                                        : QStringLiteral("Lote rechazado de %1: hay más de un archivo %2").arg(maquina, archivo.nombre));
                origen << n.first();
            }
            const QStringList presentes = Locales();
            for (int k = 0; k < l.archivos.size(); ++k) {
                const QString& nombre = l.archivos.at(k).nombre;
                QStringList otros = Nombres_Iguales(presentes, nombre);
                otros.removeAll(nombre);
                if (!otros.isEmpty())
                    Bitacora(Lineas_Elimina_Archivos(a.path_ref, maquina, otros));
                for (const QString& otro : std::as_const(otros))
                    Elimina_Local(Ruta_Transporte(a.path_ref, otro));
                const QString local = Ruta_Transporte(a.path_ref, nombre);
                lado.Trae(origen.at(k), local);
                if (a.modo == 4 && lado.Remoto())
                    descargas.append({maquina, origen.at(k), local});
                else
                    Bitacora(lado.Linea_Recibo(origen.at(k), local));
                if (a.avance)
                    a.avance();
            }
            // The manifest comes last, and only once every file is in place.
            // rename() replaces the name in one step: the manifest is either the old one or the new.
            if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(Ruta_Transporte(a.path_ref, manifiesto)).constData()) != 0)
                Falla(QStringLiteral("No se pudo dar su nombre al manifiesto %1: %2")
                          .arg(QDir::toNativeSeparators(Ruta_Transporte(a.path_ref, manifiesto)), Motivo_Sistema(errno)));
            Lote v;
            if (!Verifica_Lote(a.path_ref, maquina, tipo, Lado_Claves(), &v, &error, &fallo)) {
                if (fallo == FalloLote::Local) {
                    QFile::remove(Ruta_Transporte(a.path_ref, manifiesto));
                    Falla(error);
                }
                // What came is what waits there: the whole batch goes aside, and its manifest leaves the origin.
                rechazo = Rechazo{maquina, firmado, Lote{}, false, true};
                Falla(error);
            }
            Bitacora(QStringLiteral("Lote recibido de %1: %2 archivos").arg(maquina).arg(v.archivos.size()));
            recibidos->append(v);
        } catch (const FalloTransporte& e) {
            // Refused where it waits, before anything of it came here: what waits there is kept
            // aside as it was, and its manifest leaves the origin.
            if (e.rechazo) rechazo = Rechazo{maquina, firmado, l, valido, false};
            throw;
        }
    }

    // The folder of refused batches of the work folder: one subfolder a refusal,
    // "rechazados/<AAAAMMDD-HHMMSS>_<machine>", this side's alone.
    QString Carpeta_Rechazados(const QString& maquina) const
    {
        const QString raiz = Ruta_Transporte(a.path_ref, QStringLiteral("rechazados"));
        const QString base = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('_') + maquina;
        QString carpeta = Ruta_Transporte(raiz, base);
        for (int k = 2; QFileInfo::exists(carpeta); ++k) carpeta = Ruta_Transporte(raiz, base + QLatin1Char('_') + QString::number(k));
        if (!Crea_Carpeta_Privada(carpeta))
            Falla(QStringLiteral("No se pudo crear la carpeta de lotes rechazados %1").arg(QDir::toNativeSeparators(carpeta)));
        return carpeta;
    }

    // Moves the machine's batch of `tipo` in the work folder (its manifest, then every data file of
    // the machine there) into a new folder of refused batches, and says so. `deja_datos`: the work
    // folder is where the other side puts its batches: the data files are copied and left, as a
    // removal cut short leaves them, so that the other side finds its batch damaged and sends it
    // again whole. Returns the folder, or empty when the work folder held nothing of the batch.
    QString Aparta_Local(const QString& maquina, const QString& tipo, bool deja_datos) const
    {
        const QStringList presentes = Locales();
        const QStringList manifiestos = Nombres_Iguales(presentes, Nombre_Manifiesto(maquina, tipo));
        QStringList datos = Archivos_Datos_Lote(presentes, maquina, tipo);
        // A machine whose name goes on from this one's ("CAJA1_TM_FA" for "CAJA1") keeps its own files.
        const QStringList tipos{QString::fromLatin1(TIPO_LOTE_FIN_DIA), QString::fromLatin1(TIPO_LOTE_INICIO_DIA)};
        for (const QString& t : tipos)
            for (const QString& otra : Maquinas_Con_Lote(a.path_ref, t)) {
                if (!otra.startsWith(maquina + QLatin1Char('_'), Qt::CaseInsensitive)) continue;
                QStringList suyos;
                for (const QString& u : tipos)
                    suyos << Nombres_Iguales(datos, Nombre_Manifiesto(otra, u)) << Archivos_Datos_Lote(datos, otra, u);
                for (const QString& n : std::as_const(suyos)) datos.removeAll(n);
            }
        if (manifiestos.isEmpty() && datos.isEmpty()) return {};
        Lote leido;
        QString error;
        if (manifiestos.isEmpty() || !Lee_Manifiesto(Ruta_Transporte(a.path_ref, manifiestos.first()), &leido, &error)) leido = Lote{};
        const QString carpeta = Carpeta_Rechazados(maquina);
        // The manifest first: a move cut short never leaves a manifest whose files are gone.
        for (const QString& n : manifiestos) Mueve_Local(Ruta_Transporte(a.path_ref, n), Ruta_Transporte(carpeta, n));
        for (const QString& n : datos) {
            if (deja_datos) Copia(Ruta_Transporte(a.path_ref, n), Ruta_Transporte(carpeta, n), Permisos_Privados);
            else Mueve_Local(Ruta_Transporte(a.path_ref, n), Ruta_Transporte(carpeta, n));
        }
        Bitacora(QStringLiteral("Lote rechazado de %1 apartado en %2: %3 archivo(s)%4")
                     .arg(maquina, QDir::toNativeSeparators(carpeta))
                     .arg(manifiestos.size() + datos.size())
                     .arg(deja_datos && !datos.isEmpty()
                              ? QStringLiteral("; sus archivos de datos quedan sin manifiesto en ") + Donde_Local()
                              : QString())
                 + Nombre_Lote_Apartado(leido));
        return carpeta;
    }

    // A batch refused at the origin, before it came: the manifest as fetched and what the origin
    // holds of its files (those it lists, or the machine's data files when it cannot be read)
    // are kept in a new folder of refused batches.
    void Aparta_Origen(Lado& lado, const QStringList& remotos, const QString& maquina, const QString& tipo,
                       const QString& nombre_manifiesto, const QByteArray& manifiesto, const Lote* lote) const
    {
        const bool ok = Tramo([&] {
            QStringList nombres;
            if (lote)
                for (const ArchivoLote& archivo : lote->archivos) {
                    const QStringList n = Nombres_Iguales(remotos, archivo.nombre);
                    if (n.size() == 1 && Nombre_Intercambio_Valido(n.first(), maquina)) nombres << n.first();
                }
            else
                nombres = Archivos_Datos_Lote(remotos, maquina, tipo);
            const QString carpeta = Carpeta_Rechazados(maquina);
            ArchivoCompleto f(Ruta_Transporte(carpeta, nombre_manifiesto));
            if (!f.Abre() || f.Archivo().write(manifiesto) != manifiesto.size() || !f.Confirma())
                Falla(f.Error().isEmpty()
                          ? QStringLiteral("No se pudo escribir el manifiesto rechazado en ") + QDir::toNativeSeparators(carpeta)
                          : f.Error());
            for (const QString& n : std::as_const(nombres)) lado.Trae(n, Ruta_Transporte(carpeta, n));
            Bitacora(QStringLiteral("Lote rechazado de %1 guardado como estaba en %2 en %3: %4 archivo(s)")
                         .arg(maquina, lado.Donde(), QDir::toNativeSeparators(carpeta))
                         .arg(nombres.size() + 1)
                     + (lote ? Nombre_Lote_Apartado(*lote) : QString()));
        });
        if (!ok) Bitacora(QStringLiteral("No se pudo guardar el lote rechazado de %1").arg(maquina));
    }

    // The refused batch's manifest leaves the origin, so that no run takes it again and the other
    // side finds its batch damaged there (its data files without their manifest) and sends it again,
    // or clears them. Only the very manifest that was refused: one that changed since (the batch
    // sent again) stays to be taken.
    void Quita_Manifiesto_Origen(Lado& lado, const QString& maquina, const QString& tipo, const QByteArray& rechazado) const
    {
        const bool ok = Tramo([&] {
            const QStringList nombres = Nombres_Iguales(Aceptados(lado, lado.Lista()), Nombre_Manifiesto(maquina, tipo));
            if (nombres.isEmpty()) return;
            QTemporaryDir copia;
            if (!copia.isValid())
                Falla(QStringLiteral("No se pudo crear una carpeta temporal en ") + QDir::toNativeSeparators(QDir::tempPath()));
            for (const QString& n : nombres) {
                const QString ruta = Ruta_Transporte(copia.path(), n);
                lado.Trae(n, ruta);
                QFile f(ruta);
                if (!f.open(QIODevice::ReadOnly) || f.read(rechazado.size() + 1) != rechazado) {
                    Bitacora(QStringLiteral("El manifiesto %1 de %2 ya no es el rechazado: se deja para tomarlo").arg(n, lado.Donde()));
                    continue;
                }
                if (!lado.Remoto()) Bitacora(lado.Lineas_Elimina(maquina, {n}));
                lado.Borra(n);
                if (lado.Remoto()) Bitacora(lado.Lineas_Elimina(maquina, {n}));
            }
        });
        if (!ok) Bitacora(QStringLiteral("No se pudo retirar del origen el manifiesto rechazado de %1").arg(maquina));
    }

    // The work folder as the run log names it.
    QString Donde_Local() const { return QDir::toNativeSeparators(QDir::cleanPath(a.path_ref)); }

    // Whether the work folder is itself where the other side puts and looks for its batches: no
    // leg carries them (no FTP, and no shared folder or the work folder itself).
    bool Carpeta_Es_Destino() const
    {
        const QString copia = a.path_copy.trimmed();
        return !a.copia_ftp && (copia.isEmpty() || Misma_Carpeta(a.path_copy, a.path_ref));
    }

    // `mueve`: the legs carry files, and a shared folder that is the work folder has nothing to carry.
    bool Evalua_Tramos(const std::function<void(Lado&)>& f, bool mueve = true) const
    {
        bool ok = true;
        const QString copia = a.path_copy.trimmed();
        // A run asks what carries its files once, however many times it carries.
        if (!tramos_evaluados)
            Bitacora(QStringLiteral("Evalua si hay directorio de copia: ") + copia);
        if (!copia.isEmpty() && mueve && Misma_Carpeta(a.path_copy, a.path_ref))
            Bitacora(QStringLiteral("El directorio de copia es el mismo directorio de proceso: no hay archivos que copiar"));
        else if (!copia.isEmpty())
            ok = Tramo([&] {
                LadoCarpeta lado(a.path_copy);
                f(lado);
            }) && ok;
        if (!tramos_evaluados)
            Bitacora(QStringLiteral("Evalua si hay copia FTP: ") + (a.copia_ftp ? QStringLiteral("1") : QStringLiteral("0")));
        tramos_evaluados = true;
        if (a.copia_ftp)
            ok = Tramo([&] {
                LadoFTP lado(a, [this](const QString& s) { Bitacora(s); });
                f(lado);
            }) && ok;
        return ok;
    }
};

Transporte::Transporte(const AjustesTransporte& ajustes) : d(new Privado{ajustes})
{
}

Transporte::~Transporte()
{
    QString error;
    Cuelga(&error);
}

bool Transporte::Conecta(QString* error)
{
    if (d->marcado_fallido) {
        *error = QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA);
        return false;
    }
    if (d->marcado || d->sin_orden || (d->evaluado && !d->a.dial_up))
        return true;
    d->evaluado = true;
    d->Bitacora(QStringLiteral("Evalua si debe marcar el Dial-Up: ") + (d->a.dial_up ? QStringLiteral("1") : QStringLiteral("0")));
    if (!d->a.dial_up)
        return true;
    // This platform has no default connection: without a connect command the network is taken as
    // there, and the run goes on.
    if (d->a.orden_marcado.isEmpty() || d->a.orden_marcado.first().trimmed().isEmpty()) {
        d->sin_orden = true;
        d->Bitacora(QStringLiteral("No hay orden de marcado configurada (GEN DIAL_UP_MARCA): no se marca el Dial-Up"));
        return true;
    }
    QString resultado;
    if (!Ejecuta_Orden(d->a.orden_marcado, d->a.espera_marcado_s, &resultado)) {
        d->marcado_fallido = true;
        // The message itself is the operation's error, which its caller logs once.
        d->Bitacora(QStringLiteral("No se conectó al Dial-Up (") + resultado + QLatin1Char(')'));
        *error = QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA);
        return false;
    }
    d->marcado = true;
    d->Bitacora(QStringLiteral("Dial-Up conectado"));
    d->Bitacora(QStringLiteral("Evalua si debe activar el directorio: ") + (d->a.act_dir ? QStringLiteral("1") : QStringLiteral("0")));
    if (d->a.act_dir && d->a.abre_carpeta) {
        d->a.abre_carpeta(d->a.modo == 2 ? d->a.path_copy : d->a.path_ref);
        d->Bitacora(QStringLiteral("    Directorio activado!"));
    }
    return true;
}

bool Transporte::Cuelga(QString* error)
{
    d->Registra_Descargas();
    if (!d->marcado)
        return true;
    d->marcado = false;
    QString resultado;
    if (!Ejecuta_Orden(d->a.orden_colgado, d->a.espera_marcado_s, &resultado)) {
        d->Bitacora(QStringLiteral("No se desconectó el Dial-Up (") + resultado + QLatin1Char(')'));
        d->Bitacora(QString::fromUtf8(MENSAJE_DIAL_UP_NO_DESCONECTA));
        *error = QString::fromUtf8(MENSAJE_DIAL_UP_NO_DESCONECTA);
        return false;
    }
    d->Bitacora(QStringLiteral("Dial-Up desconectado"));
    return true;
}

bool Transporte::Lote_Pendiente(const QString& maquina, const QString& tipo, bool* pendiente, QString* error,
                                EstadoLotePendiente* estado)
{
    *pendiente = false;
    if (estado)
        *estado = EstadoLotePendiente{};
    if (!Conecta(error))
        return false;
    d->fallos.clear();
    // A shared folder that is the work folder is looked at too: the batch waits there.
    const bool ok = d->Evalua_Tramos([&](Lado& lado) {
        if (d->Revisa_Pendiente(lado, maquina, tipo, estado))
            *pendiente = true;
    }, false);
    if (*pendiente)
        d->Bitacora(QStringLiteral("El lote anterior de %1 aún espera en el destino").arg(maquina));
    if (!ok)
        *error = d->Error_Operacion(QStringLiteral("No se pudo revisar el destino del lote de %1").arg(maquina));
    return ok;
}

bool Transporte::Envia_Lote(const Lote& lote, QString* error, bool reenvio)
{
    if (!Conecta(error))
        return false;
    Lote l;
    d->Bitacora(QStringLiteral("Preparando copia para archivos: ") + QDir::toNativeSeparators(Ruta_Transporte(d->a.path_ref, Nombre_Manifiesto(lote.maquina, lote.tipo))));
    if (!Verifica_Lote(d->a.path_ref, lote.maquina, lote.tipo, d->Lado_Claves(), &l, error)) {
        d->Bitacora(QStringLiteral("ERROR: ") + *error);
        return false;
    }
    d->fallos.clear();
    if (!d->Evalua_Tramos([&](Lado& lado) { d->Envia_Por(lado, l, reenvio); })) {
        *error = d->Error_Operacion(QStringLiteral("No se pudo enviar el lote de %1").arg(lote.maquina));
        return false;
    }
    return true;
}

bool Transporte::Recibe_Lotes(const QString& tipo, const QString& maquina, QList<Lote>* recibidos, QString* error)
{
    recibidos->clear();
    if (!Conecta(error))
        return false;
    bool completo = true;
    d->fallos.clear();
    const bool ok = d->Evalua_Tramos([&](Lado& lado) { d->Recibe_Por(lado, tipo, maquina, recibidos, &completo); });
    if (!ok || !completo) {
        *error = d->Error_Operacion(QStringLiteral("No se pudo recibir algún lote %1").arg(tipo));
        return false;
    }
    return true;
}

bool Transporte::Elimina_Sin_Manifiesto(const QString& maquina, const QString& tipo, QString* error)
{
    if (!Conecta(error))
        return false;
    d->fallos.clear();
    // A shared folder that is the work folder holds them too.
    const bool ok = d->Evalua_Tramos([&](Lado& lado) {
        const QStringList remotos = d->Aceptados(lado, lado.Lista());
        if (!Nombres_Iguales(remotos, Nombre_Manifiesto(maquina, tipo)).isEmpty())
            return;
        const QStringList datos = Archivos_Datos_Lote(remotos, maquina, tipo);
        if (datos.isEmpty())
            return;
        if (!lado.Remoto())
            d->Bitacora(lado.Lineas_Elimina(maquina, datos));
        for (const QString& n : datos)
            lado.Borra(n);
        if (lado.Remoto())
            d->Bitacora(lado.Lineas_Elimina(maquina, datos));
    }, false);
    if (!ok)
        *error = d->Error_Operacion(QStringLiteral("No se pudieron eliminar del destino los archivos sin manifiesto de %1").arg(maquina));
    return ok;
}

bool Transporte::Aparta_Rechazado(const QString& maquina, const QString& tipo, QString* error)
{
    if (!Maquina_Valida(maquina)) {
        *error = QStringLiteral("Nombre de máquina no válido: ") + Limpio(maquina);
        return false;
    }
    QByteArray rechazado;
    const QStringList manifiestos = Nombres_Iguales(d->Locales(), Nombre_Manifiesto(maquina, tipo));
    if (!manifiestos.isEmpty()) {
        QFile f(Ruta_Transporte(d->a.path_ref, manifiestos.first()));
        if (f.open(QIODevice::ReadOnly)) rechazado = f.read(4 * 1024 * 1024 + 1);
    }
    d->fallos.clear();
    const bool destino = d->Carpeta_Es_Destino();
    bool ok = d->Tramo([&] { d->Aparta_Local(maquina, tipo, destino); });
    // Where a leg carries the batches, what waits at the other end is the refused batch too.
    if (ok && !destino && !rechazado.isEmpty()) {
        if (!Conecta(error)) return false;
        ok = d->Evalua_Tramos([&](Lado& lado) { d->Quita_Manifiesto_Origen(lado, maquina, tipo, rechazado); });
    }
    if (!ok || !d->fallos.isEmpty())
        *error = d->Error_Operacion(QStringLiteral("No se pudo apartar el lote rechazado de %1").arg(maquina));
    return ok && d->fallos.isEmpty();
}

bool Transporte::Elimina_Lote_Remoto(const Lote& lote, QString* error)
{
    if (!d->a.copia_ftp)
        return true;
    if (!Conecta(error))
        return false;
    d->fallos.clear();
    const bool ok = d->Tramo([&] {
        LadoFTP lado(d->a, [this](const QString& s) { d->Bitacora(s); });
        const QStringList remotos = d->Aceptados(lado, lado.Lista());
        // The manifest first, as on a folder: a removal cut short leaves no batch that looks waiting.
        QStringList nombres = Nombres_Iguales(remotos, Nombre_Manifiesto(lote.maquina, lote.tipo));
        for (const ArchivoLote& a : lote.archivos)
            nombres << Nombres_Iguales(remotos, a.nombre);
        QString linea;
        for (const QString& n : nombres) {
            lado.Borra(n);
            linea += n + QStringLiteral("(True), ");
            // A download's line says, once the file left the server, that it did.
            for (qsizetype k = 0; k < d->descargas.size(); ++k) {
                const Privado::Descarga& x = d->descargas.at(k);
                if (x.nombre == n && x.maquina.compare(lote.maquina, Qt::CaseInsensitive) == 0) {
                    d->Bitacora(LadoFTP::Linea_Descarga(QStringLiteral("True,True"), x.nombre, x.local));
                    d->descargas.removeAt(k);
                    break;
                }
            }
        }
        if (!linea.isEmpty())
            d->Bitacora(QStringLiteral("ELIMINA: ") + linea);
    });
    if (!ok)
        *error = d->Error_Operacion(QStringLiteral("No se pudo eliminar del servidor el lote de %1").arg(lote.maquina));
    return ok;
}

QStringList Lineas_Elimina_Archivos(const QString& carpeta, const QString& maquina, const QStringList& nombres)
{
    QStringList lineas{QStringLiteral("Elimina los archivos: ")
                       + QDir::toNativeSeparators(Ruta_Transporte(carpeta, maquina + QStringLiteral("*.Kvl")))};
    for (const QString& n : nombres)
        lineas << QDir::toNativeSeparators(Ruta_Transporte(carpeta, n));
    return lineas;
}

QFileDevice::Permissions Permisos_Lote_Local(const AjustesTransporte& a)
{
    const QString copia = a.path_copy.trimmed();
    // Without a shared folder or FTP (the centre has no shared folder of its own: its work folder
    // is the one its stores are given) the other side takes the batch from the work folder.
    if (copia.isEmpty()) return a.copia_ftp ? Permisos_Privados : Permisos_Compartidos;
    return Misma_Carpeta(copia, a.path_ref) ? Permisos_Compartidos : Permisos_Privados;
}

bool Prueba_Dial_Up(const QStringList& orden_marcado, int espera_s, QString* resultado)
{
    return Ejecuta_Orden(orden_marcado, espera_s, resultado);
}

bool Envia_Lote(const AjustesTransporte& ajustes, const Lote& lote, QString* error)
{
    return Transporte(ajustes).Envia_Lote(lote, error);
}

bool Recibe_Lotes(const AjustesTransporte& ajustes, const QString& tipo, const QString& maquina, QList<Lote>* recibidos,
                  QString* error)
{
    return Transporte(ajustes).Recibe_Lotes(tipo, maquina, recibidos, error);
}
