#pragma once
// The sales report dialogs of KVL_FA's main window: a child window of its design size with the
// toolbar Imprimir / Cancelar, the period from FEC_INI to FEC_FIN with the date format beside it,
// the keys Alt+R and Enter (print), Alt+L and Esc (close), and its place kept under its caption.
// A dialog supplies its own controls, its load, its print and the settings it keeps.
#include "frame/reports/BaseReporte.h"

class CajaFecha;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;

class FormaReporteVenta : public BaseReporte {
    Q_OBJECT
public:
    // The title and template of one of a dialog's modes.
    struct Modo_Reporte {
        const char* titulo;
        const char* plantilla;
    };

    // nombre: the form's name; titulo: its design caption (empty for none).
    FormaReporteVenta(const QString& nombre, const QString& titulo, QWidget* parent = nullptr);
    ~FormaReporteVenta() override;

    // The value option chosen: "U" units, "L" base currency, "C" comparison currency; with restaura
    // it first selects the option the setting VALOR names ("U", "L", anything else comparison;
    // missing counts as "L"). Only for the dialogs that show the values frame.
    QString Valor_consulta(bool restaura);

    // The dialog's mode (1 to 3, as the main window pushed it; 0 for none), its title and template.
    int Modo() const { return modo_; }
    QString Titulo() const { return titulo_; }
    QString Plantilla() const { return plantilla_; }

    CajaFecha* FEC_INI = nullptr;
    CajaFecha* FEC_FIN = nullptr;
    QGroupBox* frmVALORES = nullptr;
    QRadioButton* optUNIDADES = nullptr;
    QRadioButton* optMONTOS = nullptr;
    QRadioButton* optMONTO_COMPARA = nullptr;

protected:
    // Pops the mode the main window pushed and takes its title and template from the dialog's
    // three; another value leaves both empty.
    void Toma_Modo(const Modo_Reporte (&modos)[3]);
    // A named option button or check box with its caption, in the frame's layout.
    static QRadioButton* Agrega_Opcion(QGroupBox* marco, const QString& nombre, const QString& titulo);
    static QCheckBox* Agrega_Casilla(QGroupBox* marco, const QString& nombre, const QString& titulo);
    // The next free row of the dialog's grid of controls (two columns).
    QGridLayout* Rejilla() const { return rejilla_; }
    int Siguiente_Fila() { return fila_++; }
    // A caption over a drop-down list, in the next row, left (columna 0) or right (1).
    QComboBox* Agrega_Lista(const QString& nombre, const QString& titulo, int columna, QLabel** etiqueta = nullptr);
    // The period's two date pickers with their captions and the date format, in the next row.
    void Agrega_Periodo();
    // The frame "Valores expresados en" with its three options, in the next row.
    void Agrega_Valores();
    // The three pictures IMG(0) to IMG(2) that mark a dialog's mode, in a row for the caller to
    // place: only the mode's (1 to 3) is shown, none for another mode.
    QLayout* Imagenes_Modo(int modo);
    // FEC_INI the first day of the server's current month, FEC_FIN the server's date; a date the
    // server does not give leaves its picker as it was.
    void Asigna_Periodo();
    // A remembered value may be anything: a box whose text is not a number is refused with the
    // message of the numeric literals and takes the focus. A blank box passes (it is sent as Null).
    static bool Numero_Valido(QLineEdit* caja);
    // Runs the template over the rows, in a preview, with the formulas already set.
    static void Muestra_Reporte(const QString& plantilla, const QString& seleccion, const QString& titulo);

private:
    int modo_ = 0;
    QString titulo_;
    QString plantilla_;
    QGridLayout* rejilla_ = nullptr;
    int fila_ = 0;
};
