#pragma once
// The count window's own state, shared by its window and recording sources.
#include "offline/manTOMA_FISICA.h"

#include <QList>

#include <functional>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>

// Grid columns.
enum Columna_Toma { Col_Producto = 1, Col_Descripcion, Col_Identificador, Col_UM, Col_Conteo, Col_Etiqueta, Col_Impresion };

struct manTOMA_FISICA::Privado {
    QString DSN_Archivo;
    QString Archivo_Toma;
    QString Texto_Nuevo_Producto;
    bool Releer_Lecturas = false;
    bool Limpia_Cantidad = true;
    bool Tecla_Procesada = false;
    int Flag_Debug = 0;
    QString UM_Anterior;
    // The identifier looked up last is not in the capture file.
    bool nuevo = false;
    bool cargada = false;
    int activaciones = 0;
    // The capture file is missing: the window is closing.
    bool cerrando = false;
    bool cerrada = false;
    QPixmap CBar;

    // Each statement and query on its own opening of the capture file, its values bound; a
    // failure has been shown (false, or no rows).
    bool Ejecuta(const QString& sql, const QList<QVariant>& valores) const;
    // Whether the capture file is there; when it is not, the window says so and closes.
    std::function<bool()> Disponible;
    QList<QStringList> Lee(const QString& sql, const QList<QVariant>& valores) const;
};

// An empty text is Null in a statement, as the count's look-ups write it.
inline QVariant Valor_Texto(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }
