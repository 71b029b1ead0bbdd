#include "sync/Ejecucion.h"

#include "frame/db/EnlaceBD.h"
#include "frame/db/ServiciosBD.h"
#include "sync/Bitacora.h"
#include "sync/Lote.h"
#include "sync/Secretos.h"
#include "sync/Trabajo.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QThread>

#include <exception>
#include <memory>

namespace {

bool en_curso = false;

bool Hay_Ruta(const AjustesModo& a) { return !a.PATH_COPY.isEmpty() || a.Copia_FTP; }

// Without a shared folder or FTP the work folder is itself where the other side takes the batch:
// a batch of the machine waits there while its manifest or any of its data files is there, and it
// is damaged unless it is whole.
bool Lote_En_Carpeta(const QString& carpeta, const QString& maquina, bool* pendiente, EstadoLotePendiente* estado)
{
    *estado = EstadoLotePendiente{};
    const QString tipo = QLatin1String(TIPO_LOTE_FIN_DIA);
    const bool manifiesto = Maquinas_Con_Lote(carpeta, tipo).contains(maquina, Qt::CaseInsensitive);
    const QStringList datos = Archivos_Datos_Lote(QDir(carpeta).entryList(QDir::Files), maquina, tipo);
    *pendiente = manifiesto || !datos.isEmpty();
    if (!*pendiente) return true;
    Lote lote;
    QString motivo;
    if (!manifiesto) {
        estado->danado = true;
        estado->sin_manifiesto = true;
        estado->motivo = Motivo_Sin_Manifiesto(maquina, tipo, datos);
    } else if (!Verifica_Lote(carpeta, maquina, tipo, LadoLote::Tienda, &lote, &motivo)) {
        estado->danado = true;
        estado->motivo = motivo;
        // Only a signed manifest's id is a batch of the store's: a forged one's is nobody's.
        const QStringList nombres = Nombres_Iguales(QDir(carpeta).entryList(QDir::Files), Nombre_Manifiesto(maquina, tipo));
        if (!nombres.isEmpty() && Lee_Manifiesto(QDir(carpeta).filePath(nombres.first()), &lote, &motivo)
            && Verifica_Firma_Lote(lote, tipo, LadoLote::Tienda, &motivo))
            estado->id = lote.id;
    }
    return true;
}

// The fields of a mode's settings that a refused connection points at, as the window names them
// and as the settings file keeps them.
QString Ajustes_A_Revisar(FalloConexion fallo)
{
    switch (fallo) {
    case FalloConexion::Servidor: return QStringLiteral("\"Nombre servidor :\" (SRV_NAME)");
    case FalloConexion::Usuario: return QStringLiteral("\"Usuario :\" (USR_NAME)");
    case FalloConexion::Clave: return QStringLiteral("\"Usuario :\" (USR_NAME) y \"Contraseña :\" (PWD)");
    case FalloConexion::Base: return QStringLiteral("\"Base de datos :\" (DB_NAME)");
    case FalloConexion::Ninguno:
    case FalloConexion::Otro: break;
    }
    return QStringLiteral("\"Nombre servidor :\" (SRV_NAME), \"Usuario :\" (USR_NAME), \"Contraseña :\" (PWD) y "
                          "\"Base de datos :\" (DB_NAME)");
}

// A run holds the process-wide flag for its whole length, also when a job throws.
class Marca_En_Curso {
public:
    Marca_En_Curso() { en_curso = true; }
    ~Marca_En_Curso() { en_curso = false; }
    Marca_En_Curso(const Marca_En_Curso&) = delete;
    Marca_En_Curso& operator=(const Marca_En_Curso&) = delete;
};

// What the database layer reports during a run goes to the run log (to standard error when the
// log is off), never to a box: a run has nobody to read one. A run asks for no login and shows no
// wait. The program's own services come back when the run ends.
class Servicios_Corrida {
public:
    Servicios_Corrida() : previos_(Servicios_BD())
    {
        ServiciosBD propios;
        propios.error = [](const QString& texto) { Anota(QStringLiteral("ERROR: "), texto); };
        propios.aviso = [](const QString& texto) { Anota(QStringLiteral("AVISO: "), texto); };
        Servicios_BD() = propios;
    }
    ~Servicios_Corrida() { Servicios_BD() = previos_; }
    Servicios_Corrida(const Servicios_Corrida&) = delete;
    Servicios_Corrida& operator=(const Servicios_Corrida&) = delete;

private:
    static void Anota(const QString& clase, const QString& texto)
    {
        // With the log off the line is still the run's, for the window to show.
        if (!Bitacora_Abierta()) qWarning().noquote() << texto;
        Bitacora_Escribe(clase + texto);
    }
    const ServiciosBD previos_;
};

class Corrida {
public:
    Corrida(const ParametrosEjecucion& p, const AvanceEjecucion& avance)
        : p_(p), avance_(avance), t_(Tabla_Ejecucion())
    {
    }

    ResultadoEjecucion Ejecuta();

private:
    void Error(const QString& texto)
    {
        r_.errores << texto;
        Bitacora_Escribe(QStringLiteral("ERROR: ") + texto);
    }
    void Errores(const QStringList& textos)
    {
        for (const QString& t : textos) Error(t);
    }
    void Avance(int minimo, int maximo, int valor)
    {
        if (avance_) avance_(minimo, maximo, valor);
    }
    QString Carpeta() const { return p_.ajustes.PATH_REF; }
    ParametrosTrabajo Trabajo(const QString& maquina, const QString& id_lote) const
    {
        ParametrosTrabajo t;
        t.bd = Parametros_BD(p_.ajustes);
        t.directorio_trabajo = Carpeta();
        t.nombre_maquina = maquina;
        t.bitacora_dts = Nombre_Bitacora_Dts(p_.archivo_bitacora, p_.bitacora);
        t.id_lote = id_lote;
        t.permisos_archivos = Permisos_Lote_Local(Ajustes_Transporte(p_));
        return t;
    }
    bool Bloquea();
    void Libera();
    bool Prepara_Carpeta();
    bool Lee_Acuses(const QString& empresa, const QString& sucursal, Lote* avisos, QString* error);
    bool Conecta();
    void Desconecta();
    void Retira_Manifiesto(const QString& maquina, const QString& tipo);
    bool Cierra_Lote(const QString& maquina, const QString& tipo, const QString& id, const QStringList& archivos,
                     const ClaveLote& clave, Lote* lote, const Lote& avisos = {});
    bool Clave_Tienda();
    void Aparta(const QString& maquina, const QString& tipo);
    bool Maquina_De_Otra_Tienda(const Lote& lote);

    void Inicio_Dia_Servidor();
    void Inicio_Dia_Tienda();
    void Fin_Dia_Tienda();
    void Reenvia_Lote(const EstadoLotePendiente& estado);
    bool Retira_Sobrantes(bool* retirados);
    void Reenvia_Sin_Acuse(const QString& id);
    bool Envia_De_Nuevo(const QString& id, bool reenvio);
    void Fin_Dia_Servidor();

    const ParametrosEjecucion& p_;
    const AvanceEjecucion& avance_;
    TablaEjecucion t_;
    EnlaceBD bd_;
    EnlaceBD cerrojo_;   // holds the mode's run lock in a transaction open to the run's end
    std::unique_ptr<Transporte> transporte_;
    ClaveLote clave_tienda_;   // modes 2 and 3: this store's batch key
    // Mode 1: the date of every batch of the run. A store's computers each get a batch of the run,
    // with the same rows; one date tells the store's database they are one start of day.
    QDateTime fecha_corrida_;
    ResultadoEjecucion r_;
};

ResultadoEjecucion Corrida::Ejecuta()
{
    const Servicios_Corrida servicios;
    if (!Bitacora_Set(p_.archivo_bitacora, p_.bitacora)) {
        r_.rechazada = true;
        r_.errores << QStringLiteral("No se pudo abrir la bitácora ") + QDir::toNativeSeparators(p_.archivo_bitacora)
                          + QStringLiteral(": ") + Bitacora_Motivo();
        r_.mensaje = r_.errores.constLast();
        return r_;
    }
    Bitacora_Oculta(p_.ajustes.PWD);
    Bitacora_Oculta(p_.ajustes.PWD_FTP);
    const QString asteriscos(35, QLatin1Char('*'));
    Bitacora_Graba(asteriscos, false);
    Bitacora_Graba(Titulo_Modo(p_.modo).toUpper(), false);
    Bitacora_Graba(asteriscos, false);
    // An error raised inside a job stops the run there, and is its outcome like any other.
    try {
        if (Bloquea() && Prepara_Carpeta()) {
            switch (p_.modo) {
            case 1: Inicio_Dia_Servidor(); break;
            case 2: Inicio_Dia_Tienda(); break;
            case 3: Fin_Dia_Tienda(); break;
            case 4: Fin_Dia_Servidor(); break;
            default: Error(QStringLiteral("Modo de proceso inválido: ") + QString::number(p_.modo)); break;
            }
        }
    } catch (const std::exception& e) {
        Error(QString::fromLocal8Bit(e.what()));
        Desconecta();
    }
    Libera();
    bd_.Desconecta();
    Bitacora_Close();
    r_.lineas = Bitacora_Lineas();
    r_.exito = r_.errores.isEmpty();
    if (r_.mensaje.isEmpty() && !r_.exito) r_.mensaje = r_.errores.join(QLatin1Char('\n'));
    return r_;
}

// Two runs of a mode never overlap on one database: the second finds the mode taken and does
// nothing, saying by whom and since when. The lock is a row only the exchange's logins can take,
// held by a transaction of a connection of its own to the run's end (a crash or a lost connection
// ends it); who holds it is recorded, committed, through the run's own connection.
bool Corrida::Bloquea()
{
    QString error;
    const ParametrosBD bd = Parametros_BD(p_.ajustes);
    if (!bd_.Conecta(bd, &error)) {
        // The connection's sentence names the database, the server and the reason in Spanish; the run
        // adds which of the mode's settings to look at and where they are kept.
        const QString servidor = p_.ajustes.SRV_NAME.trimmed();
        const QString donde = QStringLiteral(" de la ventana de KVL_SYNC, con el usuario, la contraseña y la base de datos, y guárdelo; se guarda en ")
            + QDir::toNativeSeparators(Archivo_Ajustes()) + QStringLiteral(", sección ") + Seccion_Modo(p_.modo);
        // Settings that name no server (a new installation's) tried this computer's: say where to set one.
        const bool local = servidor.isEmpty() || servidor.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
        if (local && bd_.Fallo_Conexion() == FalloConexion::Servidor)
            error += QStringLiteral(". Los ajustes de KVL_SYNC para \"") + Titulo_Modo(p_.modo)
                     + QStringLiteral("\" no nombran un servidor de base de datos (\"(local)\" es el de este equipo): "
                                      "escríbalo en \"Nombre servidor :\"")
                     + donde + QStringLiteral(", clave SRV_NAME.");
        else
            error += QStringLiteral(". Revise ") + Ajustes_A_Revisar(bd_.Fallo_Conexion()) + QStringLiteral(" de \"")
                     + Titulo_Modo(p_.modo) + QStringLiteral("\" en la ventana de KVL_SYNC; se guardan en ")
                     + QDir::toNativeSeparators(Archivo_Ajustes()) + QStringLiteral(", sección ") + Seccion_Modo(p_.modo)
                     + QLatin1Char('.');
        Error(error);
        return false;
    }
    QList<QStringList> filas;
    if (cerrojo_.Conecta(Parametros_BD(p_.ajustes), &error) && cerrojo_.Inicia(&error))
        filas = cerrojo_.Filas(QStringLiteral("SELECT tomado, sesion, usuario, desde FROM kvl_ejecucion_toma($1)"), {p_.modo}, &error);
    if (!error.isEmpty() || filas.isEmpty()) {
        Error(QStringLiteral("No se pudo reservar el proceso en la base de datos: ") + error);
        Libera();
        return false;
    }
    const QStringList& fila = filas.constFirst();
    if (fila.value(0) != QLatin1String("t")) {
        Libera();
        r_.rechazada = true;
        QString quien = QStringLiteral("usuario ") + (fila.value(2).isEmpty() ? QStringLiteral("desconocido") : fila.value(2));
        if (!fila.value(3).isEmpty()) quien += QStringLiteral(", desde ") + fila.value(3);
        Error(QStringLiteral("Otra ejecución de \"") + Titulo_Modo(p_.modo)
              + QStringLiteral("\" está en curso en la base de datos ") + p_.ajustes.DB_NAME + QStringLiteral(" (") + quien
              + QStringLiteral("); esta no se realizó."));
        return false;
    }
    if (!bd_.Ejecuta(QStringLiteral("SELECT kvl_ejecucion_anota($1, $2)"), {p_.modo, fila.value(1).toInt()}, &error)) {
        Error(QStringLiteral("No se pudo reservar el proceso en la base de datos: ") + error);
        Libera();
        return false;
    }
    return true;
}

// Ended here rather than by the close alone: a closed connection's server process may outlive the
// close for a moment, and the next run of the mode would find this one still in course.
void Corrida::Libera()
{
    if (!cerrojo_.Conectado()) return;
    cerrojo_.Deshace();
    cerrojo_.Desconecta();
}

// The work folder of a new installation is not there yet: the run makes it.
bool Corrida::Prepara_Carpeta()
{
    const QString carpeta = Carpeta();
    if (carpeta.isEmpty() || QDir(carpeta).exists()) return true;
    if (!Crea_Carpeta_Privada(carpeta)) {
        Error(QStringLiteral("No se pudo crear el directorio de proceso: ") + QDir::toNativeSeparators(carpeta));
        return false;
    }
    Bitacora_Escribe(QStringLiteral("Se creó el directorio de proceso: ") + QDir::toNativeSeparators(carpeta));
    return true;
}

// The transport of the run, dialled when the mode dials.
bool Corrida::Conecta()
{
    QString error;
    transporte_ = std::make_unique<Transporte>(Ajustes_Transporte(p_));
    if (transporte_->Conecta(&error)) return true;
    r_.marcado_fallido = true;
    Error(error);
    transporte_.reset();
    return false;
}

void Corrida::Desconecta()
{
    QString error;
    if (transporte_ && !transporte_->Cuelga(&error)) Error(error);
    transporte_.reset();
}

// A manifest left by an earlier run would make this run's files look complete before they are.
void Corrida::Retira_Manifiesto(const QString& maquina, const QString& tipo)
{
    const QDir carpeta(Carpeta());
    const QStringList anteriores = Nombres_Iguales(carpeta.entryList(QDir::Files), Nombre_Manifiesto(maquina, tipo));
    if (!anteriores.isEmpty())
        for (const QString& linea : Lineas_Elimina_Archivos(Carpeta(), maquina, anteriores)) Bitacora_Escribe(linea);
    for (const QString& nombre : anteriores) {
        if (!QFile::remove(carpeta.filePath(nombre)))
            Error(QStringLiteral("No se pudo eliminar el manifiesto anterior: ") + carpeta.filePath(nombre));
    }
}

bool Corrida::Cierra_Lote(const QString& maquina, const QString& tipo, const QString& id, const QStringList& archivos,
                          const ClaveLote& clave, Lote* lote, const Lote& avisos)
{
    QString error;
    const bool armado = Arma_Lote(Carpeta(), maquina, tipo, id, archivos, lote, &error);
    lote->empresa = clave.empresa;
    lote->sucursal = clave.sucursal;
    if (armado) {
        lote->acuses = avisos.acuses;
        lote->repuestas = avisos.repuestas;
        lote->devueltas = avisos.devueltas;
        lote->retenidos = avisos.retenidos;
        lote->inicio_dia = avisos.inicio_dia;
    }
    if (armado && fecha_corrida_.isValid()) lote->fecha = fecha_corrida_;
    if (!armado || !Escribe_Manifiesto(Carpeta(), *lote, clave, &error, Permisos_Lote_Local(Ajustes_Transporte(p_)))) {
        Error(QStringLiteral("No se pudo cerrar el lote de ") + maquina + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

// What the store's start of day says of the store's own documents: its end-of-day batches the
// centre has consolidated, which it acknowledges; its annulments the consolidation did not take,
// which it undoes; its invoices the centre holds with a return, which its till does not annul.
bool Corrida::Lee_Acuses(const QString& empresa, const QString& sucursal, Lote* avisos, QString* error)
{
    const QList<QStringList> filas =
        bd_.Filas(QStringLiteral("SELECT a FROM SY_Inicio_Dia_Acuses($1, $2) a"), {empresa, sucursal}, error);
    if (!error->isEmpty()) return false;
    avisos->acuses.clear();
    avisos->repuestas.clear();
    avisos->devueltas.clear();
    for (const QStringList& f : filas) avisos->acuses << f.value(0);
    for (const bool devuelta : {false, true}) {
        const QList<QStringList> facturas = bd_.Filas(devuelta ? QStringLiteral("SELECT d FROM SY_Inicio_Dia_Devueltas($1, $2) d")
                                                               : QStringLiteral("SELECT r FROM SY_Inicio_Dia_Reposiciones($1, $2) r"),
                                                      {empresa, sucursal}, error);
        if (!error->isEmpty()) return false;
        for (const QStringList& f : facturas) {
            // A code the manifest's line cannot carry: said, and the store goes without that line.
            if (Reposicion_Valida(f.value(0), devuelta)) (devuelta ? avisos->devueltas : avisos->repuestas) << f.value(0);
            else Error(QStringLiteral("La factura %1 no se puede nombrar en el inicio de día de la tienda %2/%3: sus códigos "
                                      "contienen el carácter |").arg(f.value(0), empresa, sucursal));
        }
    }
    return true;
}

void Corrida::Inicio_Dia_Servidor()
{
    QString error;
    // Every computer of a store gets the run's moment, to the second, and a store tells one run's
    // start of day from another's by it: a run that begins within the second of the last run's
    // batches, still in the work folder, waits for the next second.
    QDateTime anterior;
    for (const QString& maquina : Maquinas_Con_Lote(Carpeta(), QLatin1String(TIPO_LOTE_INICIO_DIA))) {
        Lote previo;
        QString sin_lote;
        if (Lee_Manifiesto(QDir(Carpeta()).filePath(Nombre_Manifiesto(maquina, QLatin1String(TIPO_LOTE_INICIO_DIA))), &previo,
                           &sin_lote)
            && previo.fecha.isValid() && (!anterior.isValid() || previo.fecha > anterior))
            anterior = previo.fecha;
    }
    QDateTime ahora = QDateTime::currentDateTime();
    while (anterior.isValid() && ahora.toSecsSinceEpoch() == anterior.toSecsSinceEpoch()) {
        QThread::msleep(static_cast<unsigned long>(1000 - ahora.time().msec()));
        ahora = QDateTime::currentDateTime();
    }
    fecha_corrida_ = ahora.addMSecs(-ahora.time().msec());
    const QList<QVariant> valores{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("F")};
    // The active tills' computers, then those a store with such a till renamed and the centre learnt
    // from its signed batches, unless a till of the office has that name now.
    const QList<QStringList> puntos = bd_.Filas(
        QStringLiteral("Select Rtrim(P.CODIGO_EMPRESA), Rtrim(P.CODIGO_SUCURSAL), Rtrim(P.NOMBRE_PC), 1, P.CODIGO_PUNTO_VENTA::text"
                       "  From GN_PUNTO_VENTA P"
                       " Where P.ESTADO_PUNTO_VENTA = $1"
                       "   And P.TIPO_PUNTO_VENTA in ($2, $3)"
                       " Union All "
                       "Select Rtrim(M.CODIGO_EMPRESA), Rtrim(M.CODIGO_SUCURSAL), Rtrim(M.NOMBRE_MAQUINA), 2, M.NOMBRE_MAQUINA::text"
                       "  From FA_LOTE_MAQUINA M"
                       " Where Exists (Select 1 From GN_PUNTO_VENTA P"
                       "                Where P.CODIGO_EMPRESA = M.CODIGO_EMPRESA And P.CODIGO_SUCURSAL = M.CODIGO_SUCURSAL"
                       "                  And P.ESTADO_PUNTO_VENTA = $1 And P.TIPO_PUNTO_VENTA in ($2, $3))"
                       "   And Not Exists (Select 1 From GN_PUNTO_VENTA P Where P.NOMBRE_PC = M.NOMBRE_MAQUINA)"
                       " Order By 1, 2, 4, 5"),
        valores, &error);
    if (!error.isEmpty()) {
        Error(QStringLiteral("No se pudo leer los puntos de venta: ") + error);
        return;
    }
    if (puntos.isEmpty()) {
        Error(Mensaje_Sin_Puntos_Venta());
        r_.mensaje = Mensaje_Sin_Puntos_Venta();
        return;
    }
    Avance(0, int(puntos.size()), 0);
    QList<Lote> lotes;
    int hechos = 0;
    // The stores of one company take the same product and stock files: read once a run.
    const auto exportaciones = std::make_shared<ExportacionesCompartidas>();
    for (const QStringList& punto : puntos) {
        const QString& maquina = punto.at(2);
        Bitacora_Escribe(QStringLiteral("Procesando máquina: ") + maquina);
        Retira_Manifiesto(maquina, QLatin1String(TIPO_LOTE_INICIO_DIA));
        // A store whose batches the centre cannot sign gets nothing: it would refuse them.
        ClaveLote clave;
        if (!Clave_Lote(LadoLote::Central, punto.at(0), punto.at(1), &clave, &error)) {
            Error(QStringLiteral("No se generó el inicio de día de ") + maquina + QStringLiteral(": ") + error);
            Avance(0, int(puntos.size()), ++hechos);
            continue;
        }
        ParametrosTrabajo trabajo = Trabajo(maquina, Nuevo_Id_Lote());
        trabajo.empresa_destino = punto.at(0);
        trabajo.sucursal_destino = punto.at(1);
        trabajo.exportaciones = exportaciones;
        const ResultadoTrabajo r = t_.srv_inicio_dia(trabajo);
        // A store whose job failed keeps its files here, without a manifest: it gets nothing today.
        // Nor does one whose consolidated batches cannot be read: it would send them all again.
        Lote lote;
        Lote avisos;
        // A file withheld (the parameters, without their VAT tax) goes empty and named in the
        // manifest: the store keeps yesterday's rows of it and takes the rest; the run says why and fails.
        avisos.retenidos = r.retenidos;
        if (!r.exito)
            Errores(r.errores.isEmpty() ? QStringList{maquina + QStringLiteral(": el trabajo falló")} : r.errores);
        else if (!r.retenidos.isEmpty())
            Errores(r.errores);
        if (r.exito && Lee_Acuses(punto.at(0), punto.at(1), &avisos, &error)
            && Cierra_Lote(maquina, QLatin1String(TIPO_LOTE_INICIO_DIA), trabajo.id_lote, r.archivos, clave, &lote, avisos))
            lotes << lote;
        else if (!error.isEmpty())
            Error(QStringLiteral("No se pudo leer los lotes consolidados de ") + maquina + QStringLiteral(": ") + error);
        error.clear();
        Avance(0, int(puntos.size()), ++hechos);
    }
    if (lotes.isEmpty() || !Conecta()) return;
    // What each store is sent of its ranges tells its corrections from the office's at its end of
    // day; only the daily exchange's login records it (a login of another duty only reads).
    const bool registra = bd_.Valor(QStringLiteral("SELECT pg_has_role(session_user, 'kvl_intercambio', 'MEMBER')"), {}, &error)
                              .toString()
                              .startsWith(QLatin1Char('t'));
    if (!registra)
        Bitacora_Escribe(QStringLiteral("El usuario ") + p_.ajustes.USR_NAME
                         + QStringLiteral(" no es del intercambio diario: no se registra lo que se envió de los rangos a las "
                                          "tiendas"));
    error.clear();
    for (const Lote& lote : std::as_const(lotes)) {
        if (!transporte_->Envia_Lote(lote, &error)) {
            Error(QStringLiteral("No se envió el lote de ") + lote.maquina + QStringLiteral(": ") + error);
            continue;
        }
        if (!registra) continue;
        QStringList archivos;
        for (const ArchivoLote& a : lote.archivos) archivos << a.nombre;
        if (!Registra_Rangos_Enviados(bd_, Carpeta(), lote.maquina, lote.empresa, lote.sucursal, archivos, &error)
            || !Registra_Inicio_Dia_Enviado(bd_, Carpeta(), lote.maquina, lote.empresa, lote.sucursal, lote.id, lote.fecha,
                                            archivos, &error))
            Error(QStringLiteral("No se registraron los rangos enviados a ") + lote.maquina + QStringLiteral(": ") + error);
    }
    Desconecta();
}

// A batch this side refused goes aside whole, so that the next run takes the one sent in its place.
void Corrida::Aparta(const QString& maquina, const QString& tipo)
{
    QString error;
    if (!transporte_) transporte_ = std::make_unique<Transporte>(Ajustes_Transporte(p_));
    if (!transporte_->Aparta_Rechazado(maquina, tipo, &error)) Error(error);
}

// Whether the batch's machine is a computer of another store than the one whose key signed it: a
// till's computer of another branch (and of none of the signing one's), or a computer another
// store's batch taught the centre: the consolidation's own rule (fa_duena_maquina).
bool Corrida::Maquina_De_Otra_Tienda(const Lote& lote)
{
    QString error;
    const QVariant propia = bd_.Valor(
        QStringLiteral("SELECT d.empresa IS NULL OR (d.empresa, d.sucursal) = ($2, $3) FROM fa_duena_maquina($1, $2, $3) d"),
        {lote.maquina.trimmed().toUpper(), lote.empresa.trimmed(), lote.sucursal.trimmed()}, &error);
    if (!error.isEmpty()) {
        Bitacora_Escribe(QStringLiteral("No se pudo revisar de qué tienda es la máquina ") + lote.maquina + QStringLiteral(": ") + error);
        return false;
    }
    return !propia.toString().startsWith(QLatin1Char('t'));
}

// A store takes and makes batches with its own key alone: without it nothing is fetched or made.
bool Corrida::Clave_Tienda()
{
    QString error;
    if (Clave_Lote(LadoLote::Tienda, QString(), QString(), &clave_tienda_, &error)) return true;
    Error(QStringLiteral("No hay una clave de lote válida para ") + p_.nombre_maquina + QStringLiteral(": ") + error);
    return false;
}

void Corrida::Inicio_Dia_Tienda()
{
    const QString& maquina = p_.nombre_maquina;
    QString error;
    if (!Clave_Tienda() || !Conecta()) return;
    QList<Lote> recibidos;
    const bool recibido = transporte_->Recibe_Lotes(QLatin1String(TIPO_LOTE_INICIO_DIA), maquina, &recibidos, &error);
    if (!recibido) {
        Desconecta();
        Error(QStringLiteral("No se recibieron los archivos de inicio de día: ") + error);
        return;
    }
    Lote lote;
    FalloLote fallo = FalloLote::Ninguno;
    if (!Verifica_Lote(Carpeta(), maquina, QLatin1String(TIPO_LOTE_INICIO_DIA), LadoLote::Tienda, &lote, &error, &fallo)) {
        const QString rechazo = QStringLiteral("Lote rechazado de ") + maquina;
        if (error.startsWith(rechazo + QStringLiteral(": ")))
            Error(rechazo + QStringLiteral(", no se cargó: ") + error.mid(rechazo.size() + 2));
        else
            Error(QStringLiteral("No hay un lote completo de inicio de día para ") + maquina + QStringLiteral(": ") + error);
        // A batch that can never be taken as it is goes aside: the centre's next one takes its place.
        if (fallo == FalloLote::Rechazado || fallo == FalloLote::Incompleto) Aparta(maquina, QLatin1String(TIPO_LOTE_INICIO_DIA));
        Desconecta();
        return;
    }
    Desconecta();
    // What the store database loaded last, whichever of its computers loaded it; the load checks it
    // again, in turn with any other computer of the store.
    QString ultimo_id;
    QDateTime ultimo;
    if (!t_.ultimo_lote_cargado(Parametros_BD(p_.ajustes), &ultimo_id, &ultimo, &error)) {
        Error(QStringLiteral("No se pudo leer el último lote de inicio de día cargado en la tienda: ") + error);
        return;
    }
    // The batch still in the work folder is the one loaded last: the centre sent nothing new, and a
    // scheduler must learn that today's data did not come.
    if (!lote.id.isEmpty() && lote.id == ultimo_id) {
        Error(QStringLiteral("No llegó un lote nuevo de inicio de día para ") + maquina
              + QStringLiteral(": el que hay (del ") + lote.fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
              + QStringLiteral(") ya se cargó; no se cargó de nuevo."));
        return;
    }
    // Another id of the same date is this start of day as the centre's run wrote it for another
    // computer of the store, which loaded it into the database both share: nothing is missing.
    if (ultimo.isValid() && lote.fecha == ultimo) {
        Bitacora_Escribe(QStringLiteral("El inicio de día del ") + lote.fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         + QStringLiteral(" ya lo cargó en esta tienda otro de sus equipos (lote ") + ultimo_id
                         + QStringLiteral("); este equipo no lo carga de nuevo."));
        return;
    }
    if (ultimo.isValid() && lote.fecha < ultimo) {
        Error(QStringLiteral("El lote de inicio de día del ") + lote.fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
              + QStringLiteral(" es anterior al último cargado en esta tienda (") + ultimo.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
              + QStringLiteral(", lote ") + ultimo_id + QStringLiteral("); no se cargó."));
        return;
    }
    Avance(0, 2, 0);
    Bitacora_Escribe(QStringLiteral("Procesando máquina: ") + maquina);
    ParametrosTrabajo trabajo = Trabajo(maquina, lote.id);
    trabajo.fecha_lote = lote.fecha;
    // What the centre's signed manifest says of the store's own batches and invoices goes into the
    // load itself, which takes it only with this batch.
    trabajo.acuses = lote.acuses;
    trabajo.repuestas = lote.repuestas;
    trabajo.devueltas = lote.devueltas;
    trabajo.retenidos = lote.retenidos;
    const ResultadoTrabajo r = t_.pdv_inicio_dia(trabajo);
    if (r.exito) {
        // What the load acknowledged and undid; the store's end of day sends again what it did not acknowledge.
        if (!t_.avisos_inicio_dia(Parametros_BD(p_.ajustes), lote.id, &error))
            Error(QStringLiteral("No se pudo leer lo que el inicio de día registró de los lotes de fin de día y las facturas de la "
                                 "tienda: ") + error);
    } else {
        Errores(r.errores.isEmpty() ? QStringList{QStringLiteral("La carga de inicio de día falló")} : r.errores);
    }
    Avance(0, 2, 2);
}

void Corrida::Fin_Dia_Tienda()
{
    const QString& maquina = p_.nombre_maquina;
    QString error;
    if (!Clave_Tienda() || !Conecta()) return;
    // A store sends no new batch, and marks nothing, while its previous one was not taken yet.
    bool pendiente = false;
    EstadoLotePendiente estado;
    const bool revisado = Hay_Ruta(p_.ajustes)
        ? transporte_->Lote_Pendiente(maquina, QLatin1String(TIPO_LOTE_FIN_DIA), &pendiente, &error, &estado)
        : Lote_En_Carpeta(Carpeta(), maquina, &pendiente, &estado);
    if (!revisado) {
        Error(error);
        Desconecta();
        return;
    }
    if (pendiente) {
        // Data files left without their manifest once the centre has the store's last batch are
        // what a removal cut short left: they go, and today's batch with them.
        bool retirados = false;
        if (estado.sin_manifiesto && !Retira_Sobrantes(&retirados)) {
            Desconecta();
            return;
        }
        if (!retirados) {
            if (estado.danado) Reenvia_Lote(estado);
            else Error(QStringLiteral("El lote anterior de fin de día de ") + maquina
                       + QStringLiteral(" aún no ha sido cargado en el destino; no se generó uno nuevo."));
            Desconecta();
            return;
        }
    }
    // A batch carried and never marked may have been consolidated already: it goes again under its
    // own id, which the central office takes once, instead of its rows going again in a new one.
    ParametrosTrabajo trabajo = Trabajo(maquina, QString());
    if (!t_.lote_sin_marcar(trabajo.bd, &trabajo.id_lote, &error)) {
        Error(QStringLiteral("No se pudo revisar el lote anterior de fin de día: ") + error);
        Desconecta();
        return;
    }
    // A batch carried and marked that the start of day loaded since did not acknowledge never
    // reached the centre (its files removed at the destination), or reached it late: it goes again,
    // whole, under its own id, and today's batch waits for the next run.
    if (trabajo.id_lote.isEmpty()) {
        QString sin_acuse;
        if (!t_.lote_sin_acuse(trabajo.bd, &sin_acuse, &error)) {
            Error(QStringLiteral("No se pudo revisar si la central consolidó los lotes anteriores de fin de día: ") + error);
            Desconecta();
            return;
        }
        if (!sin_acuse.isEmpty()) {
            Reenvia_Sin_Acuse(sin_acuse);
            Desconecta();
            return;
        }
    }
    if (trabajo.id_lote.isEmpty()) trabajo.id_lote = Nuevo_Id_Lote();
    else Bitacora_Escribe(QStringLiteral("El lote ") + trabajo.id_lote + QStringLiteral(" no se marcó como enviado: se envía de nuevo"));
    Retira_Manifiesto(maquina, QLatin1String(TIPO_LOTE_FIN_DIA));
    Avance(0, 2, 0);
    Bitacora_Escribe(QStringLiteral("Procesando máquina: ") + maquina);
    const ResultadoTrabajo r = t_.pdv_fin_dia(trabajo);
    Lote lote;
    Lote avisos;
    avisos.inicio_dia = r.inicio_dia;
    if (!r.exito) {
        Errores(r.errores.isEmpty() ? QStringList{QStringLiteral("El trabajo de fin de día falló")} : r.errores);
    } else if (Cierra_Lote(maquina, QLatin1String(TIPO_LOTE_FIN_DIA), trabajo.id_lote, r.archivos, clave_tienda_, &lote, avisos)) {
        if (!transporte_->Envia_Lote(lote, &error))
            Error(QStringLiteral("No se envió el lote de fin de día: ") + error);
        else if (!t_.marca_enviados(trabajo.bd, trabajo.id_lote, &error))
            Error(QStringLiteral("No se marcaron los registros enviados: ") + error);
    }
    Desconecta();
    Avance(0, 2, 2);
}

// The waiting batch is damaged at the destination (its manifest lost, a file cut or changed, a
// manifest of another batch), so the centre can never load it and never consumed it: the store's
// last batch goes again whole under its own id, which the centre takes once (Envia_De_Nuevo). A
// new batch is never written over it.
void Corrida::Reenvia_Lote(const EstadoLotePendiente& estado)
{
    const QString& maquina = p_.nombre_maquina;
    const ParametrosBD bd = Parametros_BD(p_.ajustes);
    Bitacora_Escribe(QStringLiteral("El lote anterior de fin de día de ") + maquina
                     + QStringLiteral(" está dañado o incompleto en el destino: ") + estado.motivo);
    QString ultimo;
    QString error;
    if (!t_.ultimo_lote(bd, &ultimo, &error)) {
        Error(QStringLiteral("No se pudo revisar el lote anterior de fin de día: ") + error);
        return;
    }
    if (ultimo.isEmpty()) {
        Error(QStringLiteral("El lote anterior de fin de día de ") + maquina
              + QStringLiteral(" está dañado en el destino y la tienda no tiene un lote que enviar de nuevo; no se generó uno nuevo."));
        return;
    }
    if (!estado.id.isEmpty() && estado.id != ultimo) {
        Error(QStringLiteral("El lote anterior de fin de día de ") + maquina + QStringLiteral(" (") + estado.id
              + QStringLiteral(") está dañado en el destino y el último de la tienda es otro (") + ultimo
              + QStringLiteral("); no se envió ninguno."));
        return;
    }
    if (Envia_De_Nuevo(ultimo, true))
        Error(QStringLiteral("El lote anterior de fin de día de ") + maquina
              + QStringLiteral(" se envió de nuevo y espera su carga en el destino; no se generó uno nuevo."));
}

// The store's batch `id`, carried before, goes again whole under its own id, which the centre takes
// once: from the work folder when that holds it whole, else written again from the store database,
// whose rows stay the batch's. It is opened again first and marked once carried, so the next start
// of day is the one that must acknowledge it. `reenvio`: it replaces what waits of it at the
// destination. False, with the error logged, when it did not go.
bool Corrida::Envia_De_Nuevo(const QString& id, bool reenvio)
{
    const QString& maquina = p_.nombre_maquina;
    const QString tipo = QLatin1String(TIPO_LOTE_FIN_DIA);
    const ParametrosBD bd = Parametros_BD(p_.ajustes);
    QString error;
    if (!t_.reabre_lote(bd, id, &error)) {
        Error(QStringLiteral("No se pudo abrir de nuevo el lote ") + id + QStringLiteral(": ") + error);
        return false;
    }
    Lote lote;
    QString motivo;
    if (Verifica_Lote(Carpeta(), maquina, tipo, LadoLote::Tienda, &lote, &motivo) && lote.id == id) {
        Bitacora_Escribe(QStringLiteral("Se envía de nuevo completo el lote ") + lote.id
                         + QStringLiteral(" desde el directorio de proceso"));
    } else {
        if (motivo.isEmpty()) motivo = QStringLiteral("tiene el lote ") + lote.id;
        Bitacora_Escribe(QStringLiteral("El directorio de proceso no tiene completo el lote ") + id + QStringLiteral(" (")
                         + motivo + QStringLiteral("): se escribe de nuevo desde la base de datos de la tienda"));
        Retira_Manifiesto(maquina, tipo);
        Bitacora_Escribe(QStringLiteral("Procesando máquina: ") + maquina);
        const ResultadoTrabajo r = t_.pdv_fin_dia(Trabajo(maquina, id));
        if (!r.exito) {
            Errores(r.errores.isEmpty() ? QStringList{QStringLiteral("El trabajo de fin de día falló")} : r.errores);
            return false;
        }
        Lote avisos;
        avisos.inicio_dia = r.inicio_dia;
        if (!Cierra_Lote(maquina, tipo, id, r.archivos, clave_tienda_, &lote, avisos)) return false;
        Bitacora_Escribe(QStringLiteral("Se envía de nuevo completo el lote ") + lote.id
                         + QStringLiteral(" escrito de nuevo desde la base de datos de la tienda"));
    }
    if (!transporte_->Envia_Lote(lote, &error, reenvio)) {
        Error(QStringLiteral("No se envió de nuevo el lote de fin de día: ") + error);
        return false;
    }
    // Carried and never marked (or opened again): now it is whole at the destination, as after any send.
    QString sin_marcar;
    if (!t_.lote_sin_marcar(bd, &sin_marcar, &error))
        Error(QStringLiteral("No se pudo revisar el lote anterior de fin de día: ") + error);
    else if (sin_marcar == lote.id && !t_.marca_enviados(bd, lote.id, &error))
        Error(QStringLiteral("No se marcaron los registros enviados: ") + error);
    return true;
}

// Nothing of batch `id` waits at the destination, yet the start of day loaded after it was sent
// did not acknowledge it: it goes again, and the run says so and fails, so that an operator learns
// that a day's batch went missing (or that the centre consolidated it late: it then skips it).
void Corrida::Reenvia_Sin_Acuse(const QString& id)
{
    const QString& maquina = p_.nombre_maquina;
    Bitacora_Escribe(QStringLiteral("La central no acusó el lote de fin de día ") + id + QStringLiteral(" de ") + maquina
                     + QStringLiteral(" en el inicio de día cargado después de su envío y nada de él espera en el destino: "
                                      "se envía de nuevo"));
    if (Envia_De_Nuevo(id, false))
        Error(QStringLiteral("La central no acusó el lote de fin de día ") + id + QStringLiteral(" de ") + maquina
              + QStringLiteral(": se envió de nuevo y espera su carga en el destino; no se generó uno nuevo."));
}

// The destination holds data files of the machine without their manifest. When the centre has
// acknowledged the store's last batch they are what a removal cut short left, and they go;
// *retirados says so. False, with the error logged, when the check or the removal failed.
bool Corrida::Retira_Sobrantes(bool* retirados)
{
    const QString& maquina = p_.nombre_maquina;
    const QString tipo = QLatin1String(TIPO_LOTE_FIN_DIA);
    const ParametrosBD bd = Parametros_BD(p_.ajustes);
    *retirados = false;
    QString ultimo;
    QString error;
    bool acusado = false;
    if (!t_.ultimo_lote(bd, &ultimo, &error) || (!ultimo.isEmpty() && !t_.lote_acusado(bd, ultimo, &acusado, &error))) {
        Error(QStringLiteral("No se pudo revisar el lote anterior de fin de día: ") + error);
        return false;
    }
    if (ultimo.isEmpty() || !acusado) return true;
    Bitacora_Escribe(QStringLiteral("La central ya consolidó el lote ") + ultimo
                     + QStringLiteral(", el último de la tienda: se eliminan los archivos de ") + maquina
                     + QStringLiteral(" que quedaron sin su manifiesto en el destino"));
    bool ok = true;
    if (Hay_Ruta(p_.ajustes)) {
        ok = transporte_->Elimina_Sin_Manifiesto(maquina, tipo, &error);
    } else {
        const QDir carpeta(Carpeta());
        const QStringList datos = Archivos_Datos_Lote(carpeta.entryList(QDir::Files), maquina, tipo);
        for (const QString& linea : Lineas_Elimina_Archivos(Carpeta(), maquina, datos)) Bitacora_Escribe(linea);
        for (const QString& n : datos)
            if (!QFile::remove(carpeta.filePath(n))) {
                ok = false;
                error = QStringLiteral("No se pudo eliminar ") + QDir::toNativeSeparators(carpeta.filePath(n));
            }
    }
    if (!ok) {
        Error(error);
        return false;
    }
    *retirados = true;
    return true;
}

void Corrida::Fin_Dia_Servidor()
{
    QString error;
    if (!Conecta()) return;
    QList<Lote> recibidos;
    if (!transporte_->Recibe_Lotes(QLatin1String(TIPO_LOTE_FIN_DIA), QString(), &recibidos, &error))
        Error(QStringLiteral("No se recibieron todos los archivos de fin de día: ") + error);
    // Only complete batches are loaded; what is incomplete stays for a later run.
    constexpr int Tope = 5;
    int valor = 0;
    Avance(0, Tope, valor);
    // One session for every batch of the run, closed at its end.
    const auto sesion = std::make_shared<EnlaceBD>();
    for (const QString& maquina : Maquinas_Con_Lote(Carpeta(), QLatin1String(TIPO_LOTE_FIN_DIA))) {
        Lote lote;
        FalloLote fallo = FalloLote::Ninguno;
        // The batch's store is the one whose key signed it; a batch it did not sign is never loaded.
        if (!Verifica_Lote(Carpeta(), maquina, QLatin1String(TIPO_LOTE_FIN_DIA), LadoLote::Central, &lote, &error, &fallo)) {
            // A file or a key of this side that cannot be read: the batch stays for a later run.
            if (fallo == FalloLote::Local) {
                Error(QStringLiteral("No se pudo revisar el lote de ") + maquina + QStringLiteral(", no se cargó: ") + error);
                continue;
            }
            // The check's own text may already begin with what this line says.
            const QString prefijo = (fallo == FalloLote::Incompleto ? QStringLiteral("Lote incompleto de ")
                                                                    : QStringLiteral("Lote rechazado de "))
                + maquina;
            if (error.startsWith(prefijo + QStringLiteral(": "))) error = error.mid(prefijo.size() + 2);
            Error(prefijo + QStringLiteral(", no se cargó: ") + error);
            // It can never be loaded as it is: it goes aside, and the store's batch takes its place.
            Aparta(maquina, QLatin1String(TIPO_LOTE_FIN_DIA));
            continue;
        }
        Bitacora_Escribe(QStringLiteral("Procesando máquina: ") + maquina);
        ParametrosTrabajo trabajo = Trabajo(maquina, lote.id);
        trabajo.empresa_destino = lote.empresa;
        trabajo.sucursal_destino = lote.sucursal;
        trabajo.inicio_dia = lote.inicio_dia;
        trabajo.sesion = sesion;
        const ResultadoTrabajo r = t_.srv_fin_dia(trabajo);
        // The bar goes round every five machines.
        if (++valor >= Tope) valor = 0;
        Avance(0, Tope, valor);
        if (!r.exito) {
            Errores(r.errores.isEmpty() ? QStringList{QStringLiteral("La carga del lote de ") + maquina + QStringLiteral(" falló")}
                                        : r.errores);
            // A batch another store signed for a computer of this one is not this store's: it goes
            // aside. Any other failure leaves it where it is, to be loaded again once the fault is mended.
            if (Maquina_De_Otra_Tienda(lote)) Aparta(maquina, QLatin1String(TIPO_LOTE_FIN_DIA));
            continue;
        }
        if (p_.ajustes.Copia_FTP && !transporte_->Elimina_Lote_Remoto(lote, &error))
            Error(QStringLiteral("No se retiró el lote cargado de ") + maquina + QStringLiteral(": ") + error);
        // In the order they go: the manifest, then the files.
        QStringList cargados = Nombres_Iguales(QDir(Carpeta()).entryList(QDir::Files), Nombre_Manifiesto(lote.maquina, lote.tipo));
        for (const ArchivoLote& archivo : std::as_const(lote.archivos)) cargados << archivo.nombre;
        for (const QString& linea : Lineas_Elimina_Archivos(Carpeta(), maquina, cargados)) Bitacora_Escribe(linea);
        if (!Elimina_Lote(Carpeta(), lote, &error))
            Error(QStringLiteral("No se eliminaron los archivos cargados de ") + maquina + QStringLiteral(": ") + error);
    }
    Avance(0, Tope, Tope);
    Desconecta();
}

TablaEjecucion tabla = Tabla_Ejecucion_Estandar();

}  // namespace

TablaEjecucion& Tabla_Ejecucion() { return tabla; }

void Restaura_Tabla_Ejecucion() { tabla = Tabla_Ejecucion_Estandar(); }

QString Titulo_Modo(int modo)
{
    switch (modo) {
    case 1: return QStringLiteral("Generación de inicio de día");
    case 2: return QStringLiteral("Carga inicio de día");
    case 3: return QStringLiteral("Generación de fin de día");
    case 4: return QStringLiteral("Carga fin de día");
    }
    return {};
}

QString Normaliza_Carpeta(const QString& carpeta)
{
    QString texto = carpeta.trimmed();
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('/'))) texto += QLatin1Char('/');
    return texto;
}

ParametrosBD Parametros_BD(const AjustesModo& a)
{
    ParametrosBD p;
    p.servidor = a.SRV_NAME.trimmed().compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0
        ? QString() : a.SRV_NAME.trimmed();
    p.usuario = a.USR_NAME.trimmed();
    p.clave = a.PWD;
    p.base = a.DB_NAME.trimmed();
    return p;
}

QString Mensaje_Sin_Puntos_Venta()
{
    return QStringLiteral("Se detectó que no ha definido ningún punto de venta, por favor definalo(s) en cada sucursal.");
}

ResultadoEjecucion Ejecuta_Modo(const ParametrosEjecucion& p, const AvanceEjecucion& avance)
{
    // The transport lets the window's events run: a second start from the same window waits for none.
    if (en_curso) {
        ResultadoEjecucion r;
        r.rechazada = true;
        r.errores << QStringLiteral("Ya hay un proceso en curso.");
        r.mensaje = r.errores.constLast();
        return r;
    }
    const Marca_En_Curso marca;
    Corrida corrida(p, avance);
    return corrida.Ejecuta();
}
