#include "sync/Transporte.h"

#include "frame/db/EnlaceBD.h"
#include "sync/Bitacora.h"
#include "sync/ClienteFTP.h"
#include "sync/Secretos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

[[noreturn]] void Falla(const QString& texto, int numero = 0)
{
    throw FalloTransporte{numero, texto};
}

void Copia(const QString& origen, const QString& destino, QFileDevice::Permissions permisos)
{
    QFile o(origen);
    if (!o.open(QIODevice::ReadOnly))
        Falla(o.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(origen), int(o.error()));
    ArchivoCompleto d(destino, permisos);
    if (!d.Abre())
        Falla(d.Error(), int(QFileDevice::OpenError));
    while (!o.atEnd()) {
        const QByteArray bloque = o.read(1 << 20);
        if (bloque.isEmpty() && o.error() != QFileDevice::NoError)
            Falla(o.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(origen), int(o.error()));
        if (d.Archivo().write(bloque) != bloque.size())
            Falla(d.Archivo().errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(destino), int(d.Archivo().error()));
    }
    if (!d.Confirma())
        Falla(d.Error(), int(QFileDevice::WriteError));
}

void Elimina_Local(const QString& ruta)
{
    QFile f(ruta);
    if (f.exists() && !f.remove())
        Falla(f.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(ruta), int(f.error()));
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
        *resultado = p.errorString();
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
            Falla(QStringLiteral("No existe la carpeta ") + QDir::toNativeSeparators(carpeta_), int(QFileDevice::OpenError));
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
            // Only the FTP library's number means something to whoever reads the log.
            Bitacora(QStringLiteral("ERROR: ") + (e.de_biblioteca ? QString::number(e.numero) + QLatin1Char('-') : QString()) + e.texto);
            // The operator's sentence (what failed, where, what to check), without the library's
            // own text and the handles, goes with the operation's error too.
            QString frase = e.texto.section(QStringLiteral(". MSG: "), 0, 0).section(QStringLiteral(" CONEXION: "), 0, 0).trimmed();
            if (frase.startsWith(QStringLiteral("MSG: "))) frase = frase.mid(5);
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
            Falla(QStringLiteral("No se pudo crear un directorio temporal: ") + copia.errorString());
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
            if (!Tramo([&] { Recibe_Uno(lado, remotos, n, tipo, recibidos); }))
                *completo = false;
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
                // one can never be loaded: the one from the other side takes its place.
                if (Verifica_Lote(a.path_ref, maquina, tipo, Lado_Claves(), nullptr, &motivo)) {
                    Bitacora(QStringLiteral("El lote anterior de %1 aún no se ha procesado; el nuevo queda para otra ejecución")
                                 .arg(maquina));
                    return;
                }
                Bitacora(QStringLiteral("El lote de %1 del directorio de proceso está dañado (%2): se reemplaza por el del origen")
                             .arg(maquina, motivo));
            }
            Bitacora(Lineas_Elimina_Archivos(a.path_ref, maquina, locales));
            for (const QString& n : locales)
                Elimina_Local(Ruta_Transporte(a.path_ref, n));
        }
        const QString temporal = Ruta_Transporte(a.path_ref, manifiesto + QStringLiteral(".descarga"));
        struct Borra_Temporal {
            QString ruta;
            ~Borra_Temporal() { QFile::remove(ruta); }
        } borra{temporal};
        lado.Trae(nombre_manifiesto, temporal);
        Lote l;
        QString error;
        if (!Lee_Manifiesto(temporal, &l, &error))
            Falla(error);
        if (l.maquina.compare(maquina, Qt::CaseInsensitive) != 0 || l.tipo.compare(tipo, Qt::CaseInsensitive) != 0)
            Falla(QStringLiteral("El manifiesto %1 es de %2 %3").arg(nombre_manifiesto, l.maquina, l.tipo));
        // Nothing of a batch its store's key did not sign comes into the work folder.
        if (!Verifica_Firma_Lote(l, tipo, Lado_Claves(), &error))
            Falla(error);
        QList<QString> origen;
        for (const ArchivoLote& archivo : l.archivos) {
            const QStringList n = Nombres_Iguales(remotos, archivo.nombre);
            if (n.size() != 1)
                Falla(n.isEmpty() ? QStringLiteral("Lote incompleto de %1: falta %2").arg(maquina, archivo.nombre)
                                  : QStringLiteral("Hay más de un archivo %1").arg(archivo.nombre));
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
            Falla(QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + QDir::toNativeSeparators(temporal), errno);
        Lote v;
        if (!Verifica_Lote(a.path_ref, maquina, tipo, Lado_Claves(), &v, &error)) {
            QFile::remove(Ruta_Transporte(a.path_ref, manifiesto));
            Falla(error);
        }
        Bitacora(QStringLiteral("Lote recibido de %1: %2 archivos").arg(maquina).arg(v.archivos.size()));
        recibidos->append(v);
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
