// The real jobs of a run, and the transport settings of a run.
#include "sync/Ejecucion.h"

TablaEjecucion Tabla_Ejecucion_Estandar()
{
    TablaEjecucion t;
    t.pdv_inicio_dia = Ejecuta_PDV_Inicio_Dia;
    t.pdv_fin_dia = Ejecuta_PDV_Fin_Dia;
    t.srv_inicio_dia = Ejecuta_SRV_Inicio_Dia;
    t.srv_fin_dia = Ejecuta_SRV_Fin_Dia;
    t.marca_enviados = Marca_Enviados;
    t.lote_sin_marcar = Lote_Sin_Marcar;
    t.ultimo_lote = Ultimo_Lote;
    t.reabre_lote = Reabre_Lote;
    t.lote_sin_acuse = Lote_Sin_Acuse;
    t.lote_acusado = Lote_Acusado;
    t.avisos_inicio_dia = Avisos_Inicio_Dia;
    t.ultimo_lote_cargado = Ultimo_Lote_Cargado;
    return t;
}

AjustesTransporte Ajustes_Transporte(const ParametrosEjecucion& p)
{
    const AjustesModo& a = p.ajustes;
    AjustesTransporte t;
    t.modo = p.modo;
    t.path_ref = a.PATH_REF;
    t.path_copy = a.PATH_COPY.trimmed();
    t.copia_ftp = a.Copia_FTP;
    // "host:port" names a port other than FTP's own.
    t.dominio = a.DOMINIO.trimmed();
    const qsizetype dos_puntos = t.dominio.lastIndexOf(QLatin1Char(':'));
    bool numero = false;
    const int puerto = dos_puntos > 0 ? t.dominio.mid(dos_puntos + 1).toInt(&numero) : 0;
    if (numero && t.dominio.count(QLatin1Char(':')) == 1) {
        t.puerto_ftp = puerto;
        t.dominio = t.dominio.left(dos_puntos);
    }
    t.usr_ftp = a.USR_FTP.trimmed();
    t.pwd_ftp = a.PWD_FTP;
    t.subdir_ftp = a.SUBDIR_FTP;
    t.ftp_pasivo = a.FTP_PASIVO;
    t.ftp_tls = a.FTP_TLS;
    t.ftp_ca = a.FTP_CA.trimmed();
    t.dial_up = a.DIAL_UP;
    t.orden_marcado = Lee_Orden_Marcado();
    t.orden_colgado = Lee_Orden_Colgado();
    // Only a run with an operator opens a folder on the screen.
    t.act_dir = a.ACT_DIR && bool(p.abre_carpeta);
    t.abre_carpeta = p.abre_carpeta;
    return t;
}
